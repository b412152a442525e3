ostravel_fuzz(billing_frames_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/billing_frames_fuzzer.cpp
  LIBS murrel_core)
