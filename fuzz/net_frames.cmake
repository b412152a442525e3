ostravel_fuzz(net_frames_fuzzer
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/net_frames_fuzzer.cpp
    ${CMAKE_SOURCE_DIR}/tests/net/support/CallText.cpp
  LIBS corvant_core)
target_include_directories(net_frames_fuzzer PRIVATE ${CMAKE_SOURCE_DIR}/tests/net/support)
