ostravel_fuzz(quick_slot_file_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/quick_slot_file_fuzzer.cpp ${CMAKE_SOURCE_DIR}/game/panel/QuickSlotFile.cpp
  LIBS Tolm platform)
target_include_directories(quick_slot_file_fuzzer PRIVATE ${CMAKE_SOURCE_DIR}/game)
