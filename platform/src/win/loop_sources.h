#pragma once
// The polled sources of work the loop asks each time it looks for messages.
#include <cstdint>

namespace plat::win::detail {

// Calls every source; answers the shortest wait they allow (UINT32_MAX when
// there are none).
uint32_t PollLoopSources();

}  // namespace plat::win::detail
