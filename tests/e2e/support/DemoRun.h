#pragma once
// One run of the game against the demo game server: a run folder that
// mirrors the installation (programs linked, data copied, so what a run
// writes stays there, the network library's log included), the configuration naming the server of this run
// (login module first, the network on, no staged intro), the server with
// the demo tables, and the checks of the requests it saw.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DemoGameServer.h"

namespace e2e {

class DemoRun {
 public:
  using Configure = std::function<void(peers::DemoGameServer&)>;

  DemoRun() = default;
  ~DemoRun();
  DemoRun(const DemoRun&) = delete;
  DemoRun& operator=(const DemoRun&) = delete;

  // A fresh run folder <temp>/ostravel-<name>-<pid> and a fresh server (it
  // serves one session) with the demo tables, set up by `configure` before
  // it starts; `settings` replace more values of the configuration (such as
  // OpON). "" or what failed.
  std::string Prepare(const std::string& name, const Configure& configure,
                      const std::map<std::string, std::string>& settings = {});
  // Stops the server; the folder stays when `keep_folder` (to look at after
  // a failure).
  void Finish(bool keep_folder);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path hook_dir() const { return folder_ / "hooks"; }
  // Where the network library of the run's programs writes its daily log:
  // logs/ of the run folder, as beside the library in the installation.
  std::filesystem::path network_log_dir() const { return folder_ / "logs"; }
  // What a program of the run adds to the test's environment: the input
  // hook's (HookedEnvironment) and the network log's folder, so that
  // nothing the run writes reaches the installation.
  std::vector<std::string> ProgramEnvironment() const;
  // Where a program of the run listens for the test's input.
  std::string SocketOf(const std::string& program) const;
  peers::DemoGameServer& server() { return *server_; }
  bool has_server() const { return server_ != nullptr; }
  // Why the server's session ended; "" while it serves.
  std::string EndReason() const;

  // The requests the server saw, by id, in order.
  std::vector<std::uint16_t> Requests() const;
  bool Received(std::uint16_t request) const;
  std::size_t CountOf(std::uint16_t request) const;
  // The fields of the last request of this id (empty when none).
  peers::Bytes LastFields(std::uint16_t request) const;
  // The fields of every request of this id, in order.
  std::vector<peers::Bytes> AllFields(std::uint16_t request) const;

 private:
  std::string WriteConfiguration(const std::map<std::string, std::string>& settings);

  std::filesystem::path folder_;
  std::unique_ptr<peers::DemoGameServer> server_;
};

// Text files of a run folder.
std::string ReadAll(const std::filesystem::path& path);
void WriteAll(const std::filesystem::path& path, const std::string& text);
// Replaces the value of `key` ("Key = value" or "Key=value") in INI text.
std::string WithValue(std::string text, const std::string& key, const std::string& value);

}  // namespace e2e
