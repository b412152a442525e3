ostravel_fuzz(terrain_grid_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/terrain_grid_fuzzer.cpp LIBS Tolm platform)
