// How much of a core the platform's message loop uses in an idle connected
// program (a window, a connected socket, a timer ticking once a second): the
// loop should sleep until the socket, a timer or the window has something,
// never poll. The loop alone: no game or billing login code runs in it.
#include <benchmark/benchmark.h>

#include "idle_connected_loop.h"

namespace {

void BM_IdleConnectedLoop(benchmark::State& state) {
  const uint32_t seconds = static_cast<uint32_t>(state.range(0));
  bench::IdleConnectedLoop loop;
  if (!loop.connected()) {
    state.SkipWithError("no loopback connection");
    return;
  }
  double share = 0;
  for (auto _ : state) share = loop.CoreShareOver(seconds);
  state.counters["core_percent"] = 100.0 * share;
}
BENCHMARK(BM_IdleConnectedLoop)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
