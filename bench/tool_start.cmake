# The compression tool's start and one small file against gzip's, interleaved
# (run: bench/measure tool_start).
ostravel_bench(tool_start SOURCES ${CMAKE_CURRENT_LIST_DIR}/tool_start_bench.cpp)
target_include_directories(tool_start PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(tool_start PRIVATE SQUELL_PROGRAM="$<TARGET_FILE:squell>")
add_dependencies(tool_start squell)
