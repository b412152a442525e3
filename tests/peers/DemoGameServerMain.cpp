// DemoGameServer --table <file> [--table <file> ...] [--port <n>] [--time-limit <ms>]
// Serves one game client on 127.0.0.1 from its tables (DemoGameServer.h).
// Prints "port <n>" once it listens, and ends with the session.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DemoGameServer.h"

namespace {

// Shows the accepted form and returns 2, the status used for any bad command line as well as an
// unreadable or invalid table.
int Usage() {
  std::fprintf(stderr, "usage: DemoGameServer --table <file> [--table <file> ...] [--port <n>] [--time-limit <ms>]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> tables;
  unsigned long port = 0;
  unsigned long time_limit = 3600000;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Every option takes a value, so an option with nothing after it is an error rather than being
    // skipped.
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    if (option == "--table") {
      tables.emplace_back(value);
    } else if (option == "--port") {
      // The port is read against the bound 65535, which is what the later cast to uint16_t can
      // hold.
      if (!peers::ReadNumber(value, 65535, &port)) return Usage();
    } else if (option == "--time-limit") {
      if (!peers::ReadNumber(value, 86400000, &time_limit)) return Usage();
    } else {
      return Usage();
    }
  }
  // At least one table is required.
  if (tables.empty()) return Usage();

  peers::DemoGameServer::Limits limits;
  limits.run_ms = static_cast<std::uint32_t>(time_limit);
  peers::DemoGameServer server(limits);
  for (const std::string& path : tables) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "DemoGameServer: cannot read %s\n", path.c_str());
      return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    // Tables are added in command-line order, and the first bad one stops the program, printed
    // with its path.
    if (!server.AddTable(text.str(), &error)) {
      std::fprintf(stderr, "DemoGameServer: %s: %s\n", path.c_str(), error.c_str());
      return 2;
    }
  }
  if (!server.Start(static_cast<std::uint16_t>(port))) {
    std::fprintf(stderr, "DemoGameServer: cannot listen on 127.0.0.1:%lu\n", port);
    return 1;
  }
  // Flushing at once lets a reader of stdout learn the port, which may have been chosen freely for
  // 0, while the session is still running.
  std::printf("port %u\n", server.port());
  std::fflush(stdout);
  // The wait runs a second past the server's own time limit, so that limit normally ends the
  // session first; Stop follows in either case.
  server.WaitUntilEnded(limits.run_ms + 1000);
  server.Stop();
  std::fprintf(stderr, "DemoGameServer: %s; requests served: %zu\n", server.end_reason().c_str(),
               server.requests().size());
  return 0;
}
