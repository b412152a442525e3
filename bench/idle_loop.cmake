# Processor time of an idle connected program: a window, a connected socket
# registered for its events and a timer, in the message loop for a few
# seconds (SDL_VIDEODRIVER=offscreen ./build/bench/idle_loop).
ostravel_bench(idle_loop SOURCES ${CMAKE_CURRENT_LIST_DIR}/idle_loop_bench.cpp LIBS platform)
