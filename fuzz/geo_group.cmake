ostravel_fuzz(geo_group_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/geo_group_fuzzer.cpp LIBS Tolm)
