# The play logic's script files: the reader and the interpreter are built
# from the game's sources, without the rest of the game.
ostravel_fuzz(script_file_fuzzer
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/script_file_fuzzer.cpp
    ${CMAKE_SOURCE_DIR}/game/script/ScrParser.cpp
    ${CMAKE_SOURCE_DIR}/game/script/TScript.cpp
  LIBS Tolm platform)
target_include_directories(script_file_fuzzer PRIVATE ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/tests/game/script)
