// FakeGameServer --script <file> [--port <n>] [--time-limit <ms>]
// Plays a script (ServerScript.h) against one client on 127.0.0.1. Prints
// "port <n>" once it listens; answers 0 when the script ran as written.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "CommandLine.h"
#include "FakeGameServer.h"
#include "ServerScript.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: FakeGameServer --script <file> [--port <n>] [--time-limit <ms>]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script_path;
  unsigned long port = 0;
  unsigned long time_limit = 60000;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    if (option == "--script") {
      script_path = value;
    } else if (option == "--port") {
      if (!peers::ReadNumber(value, 65535, &port)) return Usage();
    } else if (option == "--time-limit") {
      if (!peers::ReadNumber(value, 3600000, &time_limit)) return Usage();
    } else {
      return Usage();
    }
  }
  if (script_path.empty()) return Usage();

  std::ifstream file(script_path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "FakeGameServer: cannot read %s\n", script_path.c_str());
    return 2;
  }
  std::stringstream text;
  text << file.rdbuf();

  peers::FakeGameServer::Limits limits;
  limits.run_ms = static_cast<std::uint32_t>(time_limit);
  peers::FakeGameServer server(limits);
  std::string error;
  if (!peers::ParseServerScript(text.str(), &server, &error)) {
    std::fprintf(stderr, "FakeGameServer: %s: %s\n", script_path.c_str(), error.c_str());
    return 2;
  }
  if (!server.Start(static_cast<std::uint16_t>(port))) {
    std::fprintf(stderr, "FakeGameServer: cannot listen on 127.0.0.1:%lu\n", port);
    return 1;
  }
  std::printf("port %u\n", server.port());
  std::fflush(stdout);
  // The server ends by itself at its time limit; the margin lets it report.
  server.WaitUntilEnded(limits.run_ms + 1000);
  if (!server.succeeded()) {
    std::fprintf(stderr, "FakeGameServer: %s\n", server.failure().c_str());
    return 1;
  }
  return 0;
}
