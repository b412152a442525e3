ostravel_fuzz(image_decode_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/image_decode_fuzzer.cpp LIBS platform)
