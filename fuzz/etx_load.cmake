ostravel_fuzz(etx_load_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/etx_load_fuzzer.cpp LIBS Tolm platform)
