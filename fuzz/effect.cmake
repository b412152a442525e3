ostravel_fuzz(effect_file_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/effect_file_fuzzer.cpp LIBS Tolm platform)
ostravel_fuzz(ase_model_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/ase_model_fuzzer.cpp LIBS Tolm platform)
