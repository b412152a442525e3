ostravel_fuzz(profile_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/profile_fuzzer.cpp LIBS platform)
