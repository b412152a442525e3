// Starting the compression tool and compressing a small file with it against
// gzip doing the same, interleaved, in wall time: the counter squell_vs_gzip.
// The tool holds its own libraries and C++'s runtime inside itself: it starts
// with the C library alone and loads zlib for the work
// (run: bench/measure tool_start).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "interleaved.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A temporary folder with the one input file each run recreates.
struct Work {
  Work() : dir(fs::temp_directory_path() / ("ostravel-start-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~Work() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string Input() const {
    const fs::path path = dir / "patch.bin";
    std::ofstream(path) << std::string(4096, 'q');
    return path.string();
  }
  fs::path dir;
};

// Runs a program (looked up on PATH) to its end; true when it exits 0.
bool Run(const char* program, const char* arg1, const char* arg2) {
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(arg1), const_cast<char*>(arg2), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_ToolStart(benchmark::State& state) {
  Work work;
  bool ok = true;
  bench::RunInterleaved(
      state, "squell_vs_gzip",
      [&] {
        const std::string input = work.Input();
        ok = Run("gzip", "-9f", input.c_str()) && ok;
      },
      [&] {
        const std::string input = work.Input();
        ok = Run(SQUELL_PROGRAM, input.c_str(), nullptr) && ok;
      },
      bench::Timing::kWall);
  if (!ok) state.SkipWithError("a program failed");
}
BENCHMARK(BM_ToolStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
