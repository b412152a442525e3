# Case-insensitive file lookups in a folder of 10,000 files against exact
# opens, interleaved in one loop (run: bench/measure path_lookup).
ostravel_bench(path_lookup SOURCES ${CMAKE_CURRENT_LIST_DIR}/path_lookup_bench.cpp LIBS platform_base)
target_include_directories(path_lookup PRIVATE ${CMAKE_CURRENT_LIST_DIR})
