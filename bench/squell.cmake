# The compression library against gzip on the same 64 MiB file.
ostravel_bench(squell_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/squell_bench.cpp LIBS Squell)
target_include_directories(squell_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
