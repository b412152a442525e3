ostravel_fuzz(img_container_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/img_container_fuzzer.cpp LIBS Tolm platform)
