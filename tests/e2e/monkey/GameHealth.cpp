/*
 * Reads what a game run left behind: the earliest sanitizer or heap-check report in a saved
 * standard-error file, cut to a bounded length, and the peak resident size from /proc.
 */
#include "GameHealth.h"

#include <fstream>
#include <sstream>

namespace monkey {

namespace {

constexpr const char* kReportMarks[] = {
    "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "ERROR: UndefinedBehaviorSanitizer",
    "free(): ", "malloc(): ", "double free or corruption", "corrupted size vs. prev_size",
};
// Enough of a report to see where it happened.
constexpr std::size_t kReportLength = 6000;

}  // namespace

std::string SanitizerReport(const std::filesystem::path& game_stderr) {
  std::ifstream in(game_stderr, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  std::size_t first = std::string::npos;
  // Taking the minimum over every mark keeps the earliest report; npos is the largest size_t, so
  // an absent mark never wins.
  for (const char* mark : kReportMarks) first = std::min(first, all.find(mark));
  if (first == std::string::npos) return "";
  return all.substr(first, kReportLength);
}

std::size_t PeakMemoryKb(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6));
  }
  // A missing status file or VmHWM line, as for an ended process, gives 0.
  return 0;
}

}  // namespace monkey
