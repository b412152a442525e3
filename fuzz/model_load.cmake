ostravel_fuzz(model_load_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_load_fuzzer.cpp LIBS Tolm platform)
