#pragma once
// What a run of the game left behind that makes it a failure whatever the
// actions were: a sanitizer's report in its standard error, and how much
// memory the process held at its peak.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace monkey {

// The first sanitizer report (AddressSanitizer, LeakSanitizer, UBSan's
// runtime errors, the C library's heap checks) in the game's standard error,
// with what follows it; "" when there is none.
std::string SanitizerReport(const std::filesystem::path& game_stderr);

// The process's peak resident memory in kB (VmHWM), 0 when it is gone.
std::size_t PeakMemoryKb(pid_t process);

}  // namespace monkey
