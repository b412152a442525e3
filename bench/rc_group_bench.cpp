// A resource group holding N textures (the benchmark's parameter): finding
// members by name against an unordered_map of the same names (lookup_vs_map),
// and filling a group as loading does, a miss and then an add per texture,
// against filling the map (fill_vs_map; flat across N when loading is linear).
// The members are bare resources, so only the group's own work is timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "RcBase.h"
#include "RcGroup.h"
#include "interleaved.h"

namespace {

constexpr int kLookupsPerStep = 1000;

class BareTexture : public RcBase {
 public:
  explicit BareTexture(const std::string& name) : RcBase(RcType::kTex) { RecordName(name); }
};

std::vector<std::string> TextureNames(int count) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) names.push_back("/Rc/Land/Texture/Tile" + std::to_string(i) + ".bmp");
  return names;
}

void FillGroup(RcGroup& group, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (group.Find(name) == nullptr) group.Add(new BareTexture(name));
  }
}

void BM_LookupVsMap(benchmark::State& state) {
  const std::vector<std::string> names = TextureNames(static_cast<int>(state.range(0)));
  RcGroup group("Bench");
  FillGroup(group, names);
  std::unordered_map<std::string, RcBase*> map;
  for (const std::string& name : names) map.emplace(name, group.Find(name));
  size_t next = 0;
  auto pick = [&](size_t i) -> const std::string& { return names[(next + i * 7919) % names.size()]; };
  bench::RunInterleaved(
      state, "lookup_vs_map",
      [&] {
        for (int i = 0; i < kLookupsPerStep; ++i) benchmark::DoNotOptimize(map.find(pick(i)));
      },
      [&] {
        for (int i = 0; i < kLookupsPerStep; ++i) benchmark::DoNotOptimize(group.Find(pick(i)));
        ++next;
      });
}
BENCHMARK(BM_LookupVsMap)->Arg(1000)->Arg(10000)->UseRealTime();

void BM_FillVsMap(benchmark::State& state) {
  const std::vector<std::string> names = TextureNames(static_cast<int>(state.range(0)));
  bench::RunInterleaved(
      state, "fill_vs_map",
      [&] {
        std::unordered_map<std::string, std::unique_ptr<RcBase>> map;
        for (const std::string& name : names) {
          if (map.find(name) == map.end()) map.emplace(name, std::make_unique<BareTexture>(name));
        }
        benchmark::DoNotOptimize(map.size());
      },
      [&] {
        RcGroup group("Bench");
        FillGroup(group, names);
        benchmark::DoNotOptimize(group.Count());
      });
}
BENCHMARK(BM_FillVsMap)->Arg(1000)->Arg(10000)->UseRealTime();

}  // namespace

