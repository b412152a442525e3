// The demo village's frame at 800 x 600 offscreen: the play logic's update
// and drawing of the village with its characters against an empty clear
// and present on the same device, interleaved, in processor time of the
// whole process (the rasteriser's threads too): the counter
// village_vs_empty; and the resident memory in play, resident_mb
// (run: bench/measure village_frame).
#include <benchmark/benchmark.h>

#include "interleaved.h"
#include "village_setup.h"

namespace {

void BM_VillageFrame(benchmark::State& state) {
  static bench::Village village;
  if (!village.ok()) {
    state.SkipWithError(village.error().c_str());
    return;
  }
  bench::RunInterleaved(
      state, "village_vs_empty", [] { bench::Village::EmptyFrame(); }, [] { village.Frame(1.0f / 60.0f); },
      bench::Timing::kProcessCpu);
  // The play logic's figures, effects, land and layout as they stand in play.
  state.counters["resident_mb"] = static_cast<double>(bench::ProcessStatusKb("VmRSS:")) / 1024.0;
  state.counters["peak_mb"] = static_cast<double>(bench::ProcessStatusKb("VmHWM:")) / 1024.0;
}
BENCHMARK(BM_VillageFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
