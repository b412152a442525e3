# The village's frame with 0 to 256 figures in view against the same frame
# without them, in the main thread's processor time (run:
# bench/measure chars_in_view).
ostravel_bench(chars_in_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/chars_in_view_bench.cpp LIBS play_test_support)
target_include_directories(chars_in_view PRIVATE ${CMAKE_CURRENT_LIST_DIR})
add_dependencies(chars_in_view demo_data)
