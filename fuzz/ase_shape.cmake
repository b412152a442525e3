ostravel_fuzz(ase_shape_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/ase_shape_fuzzer.cpp LIBS Tolm platform)
