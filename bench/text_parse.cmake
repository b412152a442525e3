ostravel_bench(text_parse_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_parse_bench.cpp LIBS Tolm platform)
