// Loading the demo land the game's way (the level's land through the
// terrain server: the height grid, the land's textures, the village's
// object layer and its models) against reading the bytes of the same files,
// interleaved, in processor time of the whole process: the counter
// load_vs_read (run offscreen: taskset -c 2-7 ./build/bench/land_load).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "interleaved.h"
#include "play/Level.h"
#include "village_setup.h"

namespace {

// Every byte of the land's and the village's files.
std::size_t ReadLandBytes() {
  std::size_t total = 0;
  for (const char* folder : {"Rc/Land", "Rc/World"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      total += bytes.size();
    }
  }
  return total;
}

void BM_LandLoad(benchmark::State& state) {
  static bench::EngineFolder engine;
  static Level level;
  static const bool created = engine.ok() && level.Create(const_cast<char*>("/Rc/Locale/LevelDesc0.ini"));
  if (!created) {
    state.SkipWithError(engine.ok() ? "the level table did not load" : engine.error().c_str());
    return;
  }
  bool loaded = true;
  std::size_t bytes = 0;
  bench::RunInterleaved(
      state, "load_vs_read", [&] { bytes = ReadLandBytes(); }, [&] { loaded = level.SetLevel(1, 0) && loaded; },
      bench::Timing::kProcessCpu);
  if (!loaded) state.SkipWithError("the demo land did not load");
  state.counters["land_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_LandLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
