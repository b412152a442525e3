# Loading textures the engine's way (map by a name in another case, decode,
# A4R4G4B4 mip chain, upload on the OpenGL device) against decoding alone and
# against reading the bytes, per image format, interleaved, as ratios
# (run: bench/measure texture_load).
ostravel_bench(texture_load SOURCES ${CMAKE_CURRENT_LIST_DIR}/texture_load_bench.cpp LIBS platform ImageWriters ostravel_base)
target_include_directories(texture_load PRIVATE ${PROJECT_SOURCE_DIR}/Engine/Inc ${CMAKE_CURRENT_LIST_DIR})
