# The idle frame's clear and present against the same in a window of the back
# buffer's size (run: bench/measure frame_present).
ostravel_bench(frame_present SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame_present_bench.cpp LIBS platform PkgConfig::SDL2)
target_include_directories(frame_present PRIVATE ${CMAKE_CURRENT_LIST_DIR})
