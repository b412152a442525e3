/*
 * Prepares, serves and clears up one demo run. Prepare empties a temporary folder named after the
 * case and the process id, mirrors the installation into it, and loads each .txt table of the demo
 * folder into a new demo game server. It then lets the caller adjust that server, starts it, and
 * writes the configuration aimed at its port. Failures come back as text, and an empty string
 * means success. The request queries read the server's log and give empty results when there is no
 * server.
 */
#include "DemoRun.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "MirroredInstallation.h"
#include "ProgramGroup.h"

namespace e2e {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Rewrites each line whose name, with trailing spaces trimmed, equals key, keeping the spacing
// around '=' and a trailing carriage return. Every line, changed or not, gets "\n" appended.
// Example: "Port = 7\r" with key "Port" and value "9" becomes "Port = 9\r\n".
std::string WithValue(std::string text, const std::string& key, const std::string& value) {
  std::istringstream lines(text);
  std::string line, result;
  while (std::getline(lines, line)) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) {
      std::string name = line.substr(0, equals);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      if (name == key) {
        const bool crlf = !line.empty() && line.back() == '\r';
        line = name + (line[equals - 1] == ' ' ? " = " : "=") + value + (crlf ? "\r" : "");
      }
    }
    result += line + "\n";
  }
  return result;
}

DemoRun::~DemoRun() { Finish(true); }

std::string DemoRun::Prepare(const std::string& name, const Configure& configure,
                             const std::map<std::string, std::string>& settings) {
  // Stops any earlier server and removes its folder before the paths are replaced.
  Finish(false);
  folder_ = fs::temp_directory_path() / ("ostravel-" + name + "-" + std::to_string(::getpid()));
  std::error_code ignored;
  // Leftovers from an earlier run with the same name and process id are cleared; a failure here is
  // ignored.
  fs::remove_all(folder_, ignored);
  fs::create_directories(hook_dir());
  test_support::MirrorInstallation(E2E_DIST_DIR, folder_, {"Varnoth.cfg", "Billing0.ini"});

  server_ = std::make_unique<peers::DemoGameServer>();
  for (const fs::directory_entry& table : fs::directory_iterator(fs::path(E2E_SOURCE_DIR) / "tests/peers/demo")) {
    if (table.path().extension() != ".txt") continue;
    std::string error;
    if (!server_->AddTable(ReadAll(table.path()), &error)) return table.path().string() + ": " + error;
  }
  // Runs after the tables are loaded and before Start, so its changes hold from the first
  // connection on.
  if (configure) configure(*server_);
  if (!server_->Start()) return "the demo game server did not start";
  return WriteConfiguration(settings);
}

std::string DemoRun::WriteConfiguration(const std::map<std::string, std::string>& settings) {
  std::string config = ReadAll(fs::path(E2E_SOURCE_DIR) / "data/Varnoth.cfg.txt");
  // The fixed values are set first, so an entry of settings with the same key overrides them.
  config = WithValue(config, "Start", "1");
  config = WithValue(config, "Local", "0");
  config = WithValue(config, "SvrPort", std::to_string(server_->port()));
  config = WithValue(config, "RunScript", "None");
  for (const auto& [key, value] : settings) config = WithValue(config, key, value);
  WriteAll(folder_ / "Varnoth.cfg.txt", config);
  // Packing runs through the shell; a nonzero status returns the whole command in the error.
  const std::string pack = std::string(E2E_ETXPACK) + " pack --crlf '" + (folder_ / "Varnoth.cfg.txt").string() +
                           "' '" + (folder_ / "Varnoth.cfg").string() + "'";
  return std::system(pack.c_str()) == 0 ? "" : "could not pack the configuration: " + pack;
}

void DemoRun::Finish(bool keep_folder) {
  if (server_) server_->Stop();
  // The destructor passes true, so a finished run's folder stays on disk after the case.
  if (!keep_folder && !folder_.empty()) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
}

std::vector<std::string> DemoRun::ProgramEnvironment() const {
  std::vector<std::string> environment = HookedEnvironment(hook_dir());
  environment.push_back("CORVANT_LOG_DIR=" + network_log_dir().string());
  return environment;
}

std::string DemoRun::SocketOf(const std::string& program) const { return (hook_dir() / (program + ".sock")).string(); }

std::string DemoRun::EndReason() const { return server_ ? server_->end_reason() : std::string(); }

std::vector<std::uint16_t> DemoRun::Requests() const { return server_ ? server_->requests() : std::vector<std::uint16_t>{}; }

bool DemoRun::Received(std::uint16_t request) const { return CountOf(request) > 0; }

std::size_t DemoRun::CountOf(std::uint16_t request) const {
  const std::vector<std::uint16_t> seen = Requests();
  return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), request));
}

std::vector<peers::Bytes> DemoRun::AllFields(std::uint16_t request) const {
  if (!server_) return {};
  const std::vector<std::uint16_t> seen = server_->requests();
  const std::vector<peers::Bytes> fields = server_->request_fields();
  std::vector<peers::Bytes> found;
  // Requests and their fields are paired by index, oldest first, up to the shorter of the two
  // lists.
  for (std::size_t i = 0; i < std::min(seen.size(), fields.size()); ++i) {
    if (seen[i] == request) found.push_back(fields[i]);
  }
  return found;
}

peers::Bytes DemoRun::LastFields(std::uint16_t request) const {
  const std::vector<peers::Bytes> all = AllFields(request);
  // A request never received yields empty bytes, the same result as one received with no fields.
  return all.empty() ? peers::Bytes{} : all.back();
}

}  // namespace e2e
