# One target per build of the network library: the current protocol revision
# and the legacy build's older one, from the same source.
foreach(build "" _legacy)
  ostravel_fuzz(net_frames${build}_fuzzer
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/net_frames_fuzzer.cpp
      ${CMAKE_SOURCE_DIR}/tests/net/support/CallText.cpp
    LIBS corvant_core${build})
  target_include_directories(net_frames${build}_fuzzer PRIVATE ${CMAKE_SOURCE_DIR}/tests/net/support)
endforeach()
