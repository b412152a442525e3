#pragma once
// A nearest-pixel stretch of one axis as runs of plain copies: target pixel
// t shows source pixel floor((t + 1/2) * source_size / target_size), the one
// under its centre, as a nearest-filtered scaled blit picks it.
#include <vector>

namespace plat::gfx::detail {

struct CopyRun {
  int source = 0;  // first source pixel
  int target = 0;  // first target pixel
  int length = 0;
};

// The runs that cover target pixels 0 ... target_size - 1 in order, each as
// long as consecutive target pixels show consecutive source pixels. None
// when either size is not positive.
std::vector<CopyRun> NearestRuns(int source_size, int target_size);

}  // namespace plat::gfx::detail
