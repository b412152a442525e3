ostravel_fuzz(dwf_load_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/dwf_load_fuzzer.cpp LIBS DwfSource Tolm platform)
target_include_directories(dwf_load_fuzzer PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
