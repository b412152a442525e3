ostravel_fuzz(edit_buffer_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/edit_buffer_fuzzer.cpp LIBS platform)
