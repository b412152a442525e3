ostravel_bench(net_decode
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/net_decode_bench.cpp
    ${CMAKE_SOURCE_DIR}/tests/peers/Wire.cpp
  LIBS corvant_core)
target_include_directories(net_decode PRIVATE ${CMAKE_SOURCE_DIR}/tests/peers)
target_include_directories(net_decode PRIVATE ${CMAKE_CURRENT_LIST_DIR})
