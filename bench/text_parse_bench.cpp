// The text pipeline's hot paths: unscrambling a container body and parsing
// an INI table the size of the game's larger description tables.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "EtxFormat.h"
#include "PsrIni.h"

namespace {

// Builds `sections` × `keys` lines; for example, (1, 1) gives `[EntItem_0_0]` and then `Key0 =
// "value 0"`, each ending in CRLF.
std::string IniTable(int sections, int keys) {
  std::string text;
  for (int s = 0; s < sections; ++s) {
    text += "[EntItem_" + std::to_string(s) + "_0]\r\n";
    for (int k = 0; k < keys; ++k) {
      text += "Key" + std::to_string(k) + " = \"value " + std::to_string(k) + "\"\r\n";
    }
  }
  return text;
}

void BM_Unscramble(benchmark::State& state) {
  std::vector<u8> body(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) {
    // The same buffer is unscrambled in place each pass, so its content drifts; only the
    // throughput matters.
    Tolm::etx::Unscramble(Tolm::etx::Form::kAdditive, 0x2A, body.data(), body.size());
    benchmark::DoNotOptimize(body.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Unscramble)->Arg(64 << 10)->Arg(1 << 20);

void BM_ParseIni(benchmark::State& state) {
  // Twenty keys per section: 200 keys at argument 10, 4,000 at 200.
  std::string text = IniTable(static_cast<int>(state.range(0)), 20);
  for (auto _ : state) {
    PsrIni ini;
    // `size + 1` also hands over the string's terminating null.
    benchmark::DoNotOptimize(ini.Parse(text.c_str(), static_cast<u32>(text.size() + 1)));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseIni)->Arg(10)->Arg(200);

}  // namespace
