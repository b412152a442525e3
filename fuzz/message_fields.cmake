ostravel_fuzz(message_fields_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/message_fields_fuzzer.cpp ${PROJECT_SOURCE_DIR}/game/play/MessageFields.cpp
  LIBS Tolm platform)
target_include_directories(message_fields_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/game)
