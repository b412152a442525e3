# Named lookups in a resource group of 1,000 to 10,000 textures against a
# hash map of the same names, and filling the group the way loading does
# against filling the map, interleaved (run: bench/measure rc_group).
ostravel_bench(rc_group SOURCES ${CMAKE_CURRENT_LIST_DIR}/rc_group_bench.cpp LIBS Tolm platform)
target_include_directories(rc_group PRIVATE ${PROJECT_SOURCE_DIR}/Engine/Inc ${CMAKE_CURRENT_LIST_DIR})
