ostravel_fuzz(tree_file_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/tree_file_fuzzer.cpp LIBS Tolm platform)
ostravel_fuzz(object_layer_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/object_layer_fuzzer.cpp LIBS Tolm platform)
