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

// The counters a run of figures gives: the subject's median over the
// baseline's as `ratio`, and both medians times `scale` under their names.
struct FigureNames {
  std::string ratio;
  std::string baseline = "baseline_us";
  std::string subject = "subject_us";
  double scale = 1e6;
};

// Baseline and subject in turns, each step answering its own figure (a time,
// or a share of a core another process used while the step waited).
// `prepare_subject` runs before each subject step, unmeasured.
template <class Baseline, class Subject, class Prepare = NoPreparation>
void RunInterleavedFigures(benchmark::State& state, const FigureNames& names, Baseline baseline, Subject subject,
                           Prepare prepare_subject = {}) {
  std::vector<double> base_figures;
  std::vector<double> subject_figures;
  bool subject_first = false;
  for (auto _ : state) {
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == subject_first) {
        prepare_subject();
        subject_figures.push_back(subject());
      } else {
        base_figures.push_back(baseline());
      }
    }
    subject_first = !subject_first;
  }
  if (base_figures.empty()) return;
  // Medians: a step the scheduler interrupted moves neither.
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double base = median(base_figures);
  const double subj = median(subject_figures);
  state.counters[names.ratio] = base > 0 ? subj / base : 0.0;
  state.counters[names.baseline] = base * names.scale;
  state.counters[names.subject] = subj * names.scale;
}

// Each step timed on `timing`'s clock; `prepare_subject` runs before each
// subject step, untimed (to put back what the previous step left, e.g. drop
// what it loaded so that it loads cold).
template <class Baseline, class Subject, class Prepare = NoPreparation>
void RunInterleaved(benchmark::State& state, const std::string& ratio_name, Baseline baseline, Subject subject,
                    Timing timing = Timing::kThreadCpu, Prepare prepare_subject = {}) {
  auto timed = [timing](auto& step) {
    const double start = Now(timing);
    step();
    return Now(timing) - start;
  };
  RunInterleavedFigures(
      state, FigureNames{ratio_name}, [&] { return timed(baseline); }, [&] { return timed(subject); },
      prepare_subject);
}

}  // namespace bench
