ostravel_fuzz(cd_reader_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/cd_reader_fuzzer.cpp LIBS Tolm platform)
