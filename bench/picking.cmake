ostravel_bench(picking SOURCES ${CMAKE_CURRENT_LIST_DIR}/picking.cpp LIBS Tolm)
