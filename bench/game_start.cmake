# The game's start to its first presented frame, with the login module first
# against the empty module, and the empty module's start and memory against
# an empty SDL2 and OpenGL frame (run: bench/measure game_start).
add_executable(empty_gl_frame ${CMAKE_CURRENT_LIST_DIR}/empty_gl_frame.cpp)
target_link_libraries(empty_gl_frame PRIVATE PkgConfig::SDL2)
ostravel_bench(game_start SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_start_bench.cpp LIBS ostravel_base)
target_include_directories(game_start PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/support)
target_compile_definitions(game_start PRIVATE
  OSTRAVEL_DIST_DIR="${OSTRAVEL_DIST_DIR}"
  GAME_CONFIG_SOURCE="${PROJECT_SOURCE_DIR}/data/Varnoth.cfg.txt"
  EMPTY_GL_FRAME="$<TARGET_FILE:empty_gl_frame>")
add_dependencies(game_start Quorl demo_data empty_gl_frame)
