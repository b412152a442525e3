ostravel_fuzz(registry_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/registry_fuzzer.cpp
  LIBS platform)
