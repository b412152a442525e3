// The game's start until its first presented frame: Quorl.dat run for one
// frame (start, the first frame, the close) with the login module first (the
// game's first screen: the shared game data, the login layout and the
// character backdrop, with [Net] Local 1 so that no server is needed)
// against the same program with the empty logic module first, interleaved,
// in wall time: the counter login_vs_empty, and both times per run.
//
// BM_EngineStart sets the empty module's run against the least program that
// shows a frame (empty_gl_frame: SDL2, an OpenGL window of the game's size,
// one clear and swap) on the same video driver: start_vs_loop for the time
// and memory_vs_loop for the peak resident memory of each run.
// Both run as a player plays, with [System] Debug 0
// (run: bench/measure game_start).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/EtxContainer.h"
#include "MirroredInstallation.h"
#include "interleaved.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs `program` in `folder` until it exits, its errors to /dev/null; true
// when it exits 0. `peak_kb`, when given, receives its peak resident memory.
bool RunToExit(const std::string& program, const std::string& folder, long* peak_kb) {
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int started = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return false;
  if (peak_kb != nullptr) *peak_kb = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

long Median(std::vector<long> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// An installation seen through links to the built one, with its own
// configuration: this first logic module, no server and no start script.
struct Installation {
  explicit Installation(int start)
      : dir(fs::temp_directory_path() /
            ("ostravel-game-start-" + std::to_string(::getpid()) + "-" + std::to_string(start))) {
    test_support::MirrorInstallation(OSTRAVEL_DIST_DIR, dir, {"Varnoth.cfg"});
    std::ifstream in(GAME_CONFIG_SOURCE);
    std::stringstream text;
    text << in.rdbuf();
    configured = Configure(text.str(), start);
  }
  ~Installation() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  bool Configure(const std::string& source, int start) const {
    std::string text = std::regex_replace(source, std::regex("Start = [0-9]+"), "Start = " + std::to_string(start));
    text = std::regex_replace(text, std::regex("Local = [0-9]+"), "Local = 1");
    text = std::regex_replace(text, std::regex("RunScript = [^\\r\\n]*"), "RunScript = None");
    text = std::regex_replace(text, std::regex("Debug = [0-9]+"), "Debug = 0");
    text = std::regex_replace(text, std::regex("\\r?\\n"), "\r\n");
    std::vector<std::uint8_t> bytes;
    if (!base::etx::BuildFile(text.data(), text.size(), 0x11, base::etx::Form::kAdditive, &bytes)) return false;
    std::ofstream out(dir / "Varnoth.cfg", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
  }
  // The program for one frame in the installation; true when it exits 0.
  bool RunOneFrame(long* peak_kb = nullptr) const {
    return RunToExit((dir / "Quorl.dat").string(), dir.string(), peak_kb);
  }

  fs::path dir;
  bool configured = false;
};

void BM_GameStart(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("QUORL_FRAMES", "1", 1);
  const Installation empty(0), login(1);
  bool ok = empty.configured && login.configured;
  bench::RunInterleaved(
      state, "login_vs_empty", [&] { ok = empty.RunOneFrame() && ok; }, [&] { ok = login.RunOneFrame() && ok; },
      bench::Timing::kWall);
  ::unsetenv("QUORL_FRAMES");
  if (!ok) state.SkipWithError("a run failed");
}
BENCHMARK(BM_GameStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void BM_EngineStart(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("QUORL_FRAMES", "1", 1);
  const Installation empty(0);
  bool ok = empty.configured;
  std::vector<long> engine_kb, loop_kb;
  auto run = [&](std::vector<long>* peaks, auto start) {
    long peak = 0;
    ok = start(&peak) && ok;
    peaks->push_back(peak);
  };
  bench::RunInterleaved(
      state, "start_vs_loop",
      [&] { run(&loop_kb, [&](long* peak) { return RunToExit(EMPTY_GL_FRAME, empty.dir.string(), peak); }); },
      [&] { run(&engine_kb, [&](long* peak) { return empty.RunOneFrame(peak); }); }, bench::Timing::kWall);
  ::unsetenv("QUORL_FRAMES");
  if (!ok) state.SkipWithError("a run failed");
  const long engine = Median(engine_kb), loop = Median(loop_kb);
  state.counters["memory_vs_loop"] = loop > 0 ? static_cast<double>(engine) / static_cast<double>(loop) : 0.0;
  state.counters["engine_mb"] = static_cast<double>(engine) / 1024.0;
  state.counters["loop_mb"] = static_cast<double>(loop) / 1024.0;
}
BENCHMARK(BM_EngineStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

}  // namespace
