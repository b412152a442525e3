# Loading the demo land through the terrain server against reading its
# files' bytes (run: bench/measure land_load).
ostravel_bench(land_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/land_load_bench.cpp LIBS play_test_support)
target_include_directories(land_load PRIVATE ${CMAKE_CURRENT_LIST_DIR})
add_dependencies(land_load demo_data)
