# Processor time of the platform's message loop in an idle connected
# program: a window, a connected loopback socket registered for its events
# and a timer of one second, in the loop for a few seconds; no library of the
# game or the billing login on top (run: bench/measure platform_idle).
ostravel_bench(platform_idle SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform_idle_bench.cpp LIBS platform)
target_include_directories(platform_idle PRIVATE ${CMAKE_CURRENT_LIST_DIR})
