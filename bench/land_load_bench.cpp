// Loading the demo land the game's way (the level's land through the
// terrain server: the height grid, the land's textures, the village's
// object layer and its models) against reading the bytes of the same files,
// interleaved, in processor time of the whole process: the counter
// load_vs_read (run: bench/measure land_load).
//
// Each load is cold: the land's resource groups, which survive a level
// change so that the next land can keep what it shares, are dropped before
// it (untimed), as at the first level of a session.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "MgrRc.h"
#include "QuadTree.h"
#include "SvrLand.h"
#include "interleaved.h"
#include "play/Level.h"
#include "village_setup.h"

namespace {

// The demo's village.
constexpr u16 kVillage = 6;

// The files a cold load of the village opens: the valley's grid and object
// layer, the land textures the grid names and the village's models with theirs.
constexpr const char* kLandFiles[] = {
    "Rc/Land/Valley.elf",   "Rc/Land/Valley.sil",    "Rc/Land/Tex/Dirt.png",  "Rc/Land/Tex/Grass.png",
    "Rc/Land/Tex/Rock.png", "Rc/Land/Tex/Sand.png",  "Rc/Land/Tex/Wall.png",  "Rc/World/Bark.png",
    "Rc/World/Grass.mdl",   "Rc/World/Grass.png",    "Rc/World/Hut.mdl",      "Rc/World/Hut.png",
    "Rc/World/Leaf.png",    "Rc/World/Pine.tre",     "Rc/World/RocStone.mdl", "Rc/World/Well.mdl",
};

// Every byte of those files; 0 when one is missing.
std::size_t ReadLandBytes() {
  std::size_t total = 0;
  for (const char* path : kLandFiles) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    total += bytes.size();
  }
  return total;
}

// Forgets the loaded land and everything it loaded, the way a first land
// finds the engine: the objects first, then the groups their models lie in.
void DropTheLand() {
  QuadTree::GetInst()->Reset();
  SvrLand::GetInst()->Reset();
  MgrRc* manager = MgrRc::GetInst();
  for (const char* group : {RcGroupName::kEntity, RcGroupName::kAseTexture, RcGroupName::kSsgTexture}) {
    manager->RemoveGp(group);
    manager->AddGp(std::string(group));
  }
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
      state, "load_vs_read", [&] { bytes = ReadLandBytes(); }, [&] { loaded = level.SetLevel(kVillage, 0) && loaded; },
      bench::Timing::kProcessCpu, DropTheLand);
  if (!loaded) state.SkipWithError("the demo land did not load");
  if (bytes == 0) state.SkipWithError("a file of the land is missing");
  state.counters["land_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_LandLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
