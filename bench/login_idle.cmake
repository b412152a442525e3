# Processor time of the billing login waiting at its dialog, connected to the
# fake billing server, against the platform's message loop in an idle
# connected program, interleaved (run: bench/measure login_idle).
ostravel_bench(login_idle SOURCES ${CMAKE_CURRENT_LIST_DIR}/login_idle_bench.cpp LIBS platform)
target_include_directories(login_idle PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(login_idle PRIVATE
  KOFFRA_PATH="$<TARGET_FILE:Koffra>"
  FAKE_BILLING_SERVER="$<TARGET_FILE:FakeBillingServer>")
add_dependencies(login_idle Koffra FakeBillingServer)
