ostravel_fuzz(skin_load_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_load_fuzzer.cpp LIBS Tolm platform)
