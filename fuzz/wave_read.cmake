ostravel_fuzz(wave_read_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/wave_read_fuzzer.cpp LIBS Tolm platform)
