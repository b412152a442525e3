ostravel_fuzz(skeleton_load_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/skeleton_load_fuzzer.cpp LIBS Tolm platform)
