ostravel_fuzz(skin_load_fuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_load_fuzzer.cpp LIBS Tolm platform
  # Large files and a ceiling on any one allocation: a count that reserves far
  # more than the file backs is found as a crash.
  OPTIONS -max_len=1048576 -malloc_limit_mb=64 -rss_limit_mb=1024)
