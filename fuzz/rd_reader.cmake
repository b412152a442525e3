ostravel_fuzz(rd_reader_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/rd_reader_fuzzer.cpp LIBS Tolm platform)
