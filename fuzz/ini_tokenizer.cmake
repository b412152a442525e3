ostravel_fuzz(ini_tokenizer_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/ini_tokenizer_fuzzer.cpp LIBS Tolm platform)
