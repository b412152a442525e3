ostravel_fuzz(data_format_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_format_fuzzer.cpp LIBS Tolm platform)
