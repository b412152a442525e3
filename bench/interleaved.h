#pragma once
// Baseline and subject timed in the same benchmark loop on the same data,
// one after the other and in turns (so neither always runs warm), with the
// subject's time over the baseline's as the counter `ratio_name`. Each step
// is timed on its own; the counters also give both times per step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

// Which clock times the steps: the processor time of this thread (work done
// here, system calls included; a busy machine's preemptions do not count), of
// all the process's threads (for work a rasteriser spreads over threads), or
// the wall's (for waiting on other processes).
enum class Timing { kThreadCpu, kProcessCpu, kWall };

inline double Now(Timing timing) {
  timespec now{};
  const clockid_t clock = timing == Timing::kThreadCpu    ? CLOCK_THREAD_CPUTIME_ID
                          : timing == Timing::kProcessCpu ? CLOCK_PROCESS_CPUTIME_ID
                                                          : CLOCK_MONOTONIC;
  ::clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Does nothing: the default preparation of a step.
struct NoPreparation {
  void operator()() const {}
};

// `prepare_subject` runs before each subject step, untimed (to put back what
// the previous step left, e.g. drop what it loaded so that it loads cold).
template <class Baseline, class Subject, class Prepare = NoPreparation>
void RunInterleaved(benchmark::State& state, const std::string& ratio_name, Baseline baseline, Subject subject,
                    Timing timing = Timing::kThreadCpu, Prepare prepare_subject = {}) {
  std::vector<double> base_times;
  std::vector<double> subject_times;
  bool subject_first = false;
  for (auto _ : state) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool run_subject = (turn == 0) == subject_first;
      if (run_subject) prepare_subject();
      const double start = Now(timing);
      if (run_subject) {
        subject();
      } else {
        baseline();
      }
      const double seconds = Now(timing) - start;
      (run_subject ? subject_times : base_times).push_back(seconds);
    }
    subject_first = !subject_first;
  }
  if (base_times.empty()) return;
  // Medians: a step the scheduler interrupted moves neither.
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double base = median(base_times);
  const double subj = median(subject_times);
  state.counters[ratio_name] = base > 0 ? subj / base : 0.0;
  state.counters["baseline_us"] = base * 1e6;
  state.counters["subject_us"] = subj * 1e6;
}

}  // namespace bench
