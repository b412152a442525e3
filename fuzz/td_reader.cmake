ostravel_fuzz(td_reader_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/td_reader_fuzzer.cpp LIBS Tolm platform)
