ostravel_fuzz(tree_file_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/tree_file_fuzzer.cpp LIBS Tolm platform)
ostravel_fuzz(object_layer_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/object_layer_fuzzer.cpp LIBS Tolm platform)
ostravel_fuzz(silver_load_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/silver_load_fuzzer.cpp
  LIBS WorldWriters EffectWriters LandWriter Tolm platform)
target_include_directories(silver_load_fuzzer PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
