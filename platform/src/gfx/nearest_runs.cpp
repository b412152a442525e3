#include "gfx/nearest_runs.h"

#include <cstdint>

namespace plat::gfx::detail {

std::vector<CopyRun> NearestRuns(int source_size, int target_size) {
  std::vector<CopyRun> runs;
  if (source_size <= 0 || target_size <= 0) return runs;
  for (int target = 0; target < target_size; ++target) {
    // Exact: a centre that falls on a source edge takes the pixel after it.
    const auto source = static_cast<int>((2 * static_cast<int64_t>(target) + 1) * source_size /
                                         (2 * static_cast<int64_t>(target_size)));
    if (!runs.empty() && runs.back().source + runs.back().length == source) {
      ++runs.back().length;
    } else {
      runs.push_back(CopyRun{source, target, 1});
    }
  }
  return runs;
}

}  // namespace plat::gfx::detail
