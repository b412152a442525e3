/*
 * Builds the text a failed run prints about itself: the billing and demo servers' state, each
 * connected program's last input, then the tail of every .err and .log file in the run folder and
 * its network log folder. Each piece comes from its own helper, and the pieces are joined in that
 * order.
 */
#include "RunReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// Enough of each log for its last steps, and of each server for its last
// requests, without burying the failure's own message.
constexpr std::size_t kLogLines = 40;
// kShownRequests caps the demo requests listed, and kShownBytes caps the billing bytes shown in
// hex.
constexpr std::size_t kShownRequests = 16;
constexpr std::size_t kShownBytes = 96;

std::string RequestId(std::uint16_t id) {
  char text[8];
  // Four uppercase hex digits, zero-padded: 0x1A2 gives "01A2".
  std::snprintf(text, sizeof text, "%04X", id);
  return text;
}

std::string DemoServerSaw(const DemoRun& run) {
  if (!run.has_server()) return "the demo game server: none\n";
  const std::vector<std::uint16_t> seen = run.Requests();
  const std::string ended = run.EndReason();
  std::string text = "the demo game server: " + (ended.empty() ? std::string("serving") : "ended (" + ended + ")") +
                     ", " + std::to_string(seen.size()) + " requests";
  if (!seen.empty()) {
    text += ", the last:";
    // Only the last requests are listed: with 20 requests the loop starts at index 4.
    for (std::size_t i = seen.size() - std::min(seen.size(), kShownRequests); i < seen.size(); ++i) {
      text += " " + RequestId(seen[i]);
    }
  }
  return text + "\n";
}

std::string BillingServerSaw(const peers::FakeGameServer& billing) {
  const peers::Bytes received = billing.received();
  const std::size_t shown = std::min(received.size(), kShownBytes);
  std::string text = "the billing server: " + (billing.succeeded() ? std::string("its script ran") : billing.failure()) +
                     "; received " + std::to_string(received.size()) + " bytes";
  if (shown > 0) {
    // Example: of 200 received bytes, the last 96 (indices 104 to 199) are shown; of 50 bytes, all
    // are shown, with no "the last" wording.
    text += shown < received.size() ? ", the last " + std::to_string(shown) + ": " : ": ";
    text += peers::Hex(peers::Bytes(received.end() - static_cast<std::ptrdiff_t>(shown), received.end()));
  }
  if (billing.client_closed()) text += "; the client closed";
  return text + "\n";
}

// The last `count` lines of a text file, with how many came before them.
std::string TailOf(const fs::path& file, std::size_t count) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  const std::size_t first = lines.size() - std::min(lines.size(), count);
  std::string text = first > 0 ? "(" + std::to_string(first) + " lines before)\n" : "";
  for (std::size_t i = first; i < lines.size(); ++i) text += lines[i] + "\n";
  return text;
}

}  // namespace

std::string RunReport(const DemoRun& run, const std::vector<const ProgramHook*>& programs,
                      const peers::FakeGameServer* billing) {
  std::ostringstream out;
  out << "--- what the run saw (" << run.folder().string() << ")\n";
  if (billing != nullptr) out << BillingServerSaw(*billing);
  out << DemoServerSaw(run);
  for (const ProgramHook* program : programs) {
    if (program->program().empty()) continue;  // never looked for
    const std::string input = program->LastInput();
    out << "the last input to " << program->program() << (program->connected() ? "" : " (not connected)") << ": "
        << (input.empty() ? "none" : input) << "\n";
  }
  std::vector<fs::path> logs;
  std::error_code ignored;
  // The error_code overloads keep a missing folder from throwing; it simply adds no logs.
  for (const fs::path& folder : {run.folder(), run.network_log_dir()}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file(ignored) && (extension == ".err" || extension == ".log")) logs.push_back(entry.path());
    }
  }
  // Sorting gives a stable order, and the paths are named relative to the run folder.
  std::sort(logs.begin(), logs.end());
  for (const fs::path& log : logs) {
    out << "--- " << log.lexically_relative(run.folder()).string() << "\n" << TailOf(log, kLogLines);
  }
  out << "---\n";
  return out.str();
}

}  // namespace e2e
