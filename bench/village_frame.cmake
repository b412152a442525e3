# The demo village's frame (play logic update and drawing, with its
# characters) against an empty clear and present on the same device, and the
# resident memory in play (run: bench/measure village_frame).
# The village is set up by the play tests' own support library.
ostravel_bench(village_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/village_frame_bench.cpp LIBS play_test_support)
target_include_directories(village_frame PRIVATE ${CMAKE_CURRENT_LIST_DIR})
add_dependencies(village_frame demo_data)
