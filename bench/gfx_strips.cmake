# Frames per second of the OpenGL device drawing many small textured strips
# (run: bench/measure gfx_strips).
ostravel_bench(gfx_strips SOURCES ${CMAKE_CURRENT_LIST_DIR}/gfx_strips.cpp LIBS platform)
