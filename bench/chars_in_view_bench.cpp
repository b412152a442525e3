// The demo village's frame with 0 to 256 of the demo's figures (the grey
// wolf and the village guard, in turns) standing in view around the own
// character, offscreen on the software rasteriser: the frame with the
// figures against the same frame with them gone from the world, interleaved,
// in processor time of the main thread (the figures' posing, deforming and
// the draw calls that go with them; the driver does its own share of each
// draw on a thread of its own where it can, as in the game): the counter
// figures_vs_none, and the main thread's time per frame with them,
// subject_us (run: bench/measure chars_in_view).
#include <benchmark/benchmark.h>

#include "play/PlayerList.h"
#include "interleaved.h"
#include "village_setup.h"

namespace {

constexpr int kMostFigures = 256;
constexpr u32 kFirstKey = 0x00020000;

// The figures in a grid in front of the camera, every one of them in view.
class Crowd {
 public:
  explicit Crowd(bench::Village& village) : npcs_(village.play().GetNpcs()) {
    L003_Map& play = village.play();
    constexpr int kColumns = 16;
    constexpr float kSpacing = 2.5f;
    for (int i = 0; i < kMostFigures; ++i) {
      const float x = bench::Village::kX - 20.0f + static_cast<float>(i % kColumns) * kSpacing;
      const float z = bench::Village::kZ + 4.0f + static_cast<float>(i / kColumns) * kSpacing;
      play.OnProtocolNPCAppear(kFirstKey + static_cast<u32>(i), 1 + static_cast<u32>(i % 2), x, z, 80, 0);
    }
    Show(0);
  }
  bool ok() const { return entered_ == kMostFigures; }

  // The first `count` figures in the world, the rest out of it: one pass over
  // the NPC list, each figure known by its key.
  void Show(size_t count) {
    entered_ = 0;
    for (EntBase* figure : *npcs_.GetList()) {
      if (figure == nullptr || figure->GetID() < kFirstKey || figure->GetID() >= kFirstKey + kMostFigures) continue;
      ++entered_;
      if (figure->GetID() - kFirstKey < count) {
        figure->SetFlag(PlayerList::kFlagLive);
      } else {
        figure->ClrFlag(PlayerList::kFlagLive);
      }
    }
  }

 private:
  PlayerList& npcs_;  // the play logic's, for the whole run
  size_t entered_ = 0;  // figures of the crowd found in the list
};

void BM_CharsInView(benchmark::State& state) {
  static bench::Village village;
  if (!village.ok()) {
    state.SkipWithError(village.error().c_str());
    return;
  }
  static Crowd crowd(village);
  if (!crowd.ok()) {
    state.SkipWithError("the figures did not enter");
    return;
  }
  const auto count = static_cast<size_t>(state.range(0));
  constexpr float kElapsed = 1.0f / 60.0f;
  bench::RunInterleaved(
      state, "figures_vs_none",
      [] {
        crowd.Show(0);
        village.Frame(kElapsed);
      },
      [count] {
        crowd.Show(count);
        village.Frame(kElapsed);
      },
      bench::Timing::kThreadCpu);
  crowd.Show(0);
}
BENCHMARK(BM_CharsInView)->Arg(0)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
