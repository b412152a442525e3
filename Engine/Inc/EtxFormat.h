#pragma once
// The scrambled text container, under the engine's name (the base library's
// base/EtxContainer.h holds it, shared with the tools).
#include "TolmTypes.h"
#include "base/EtxContainer.h"

namespace Tolm {
namespace etx = ::base::etx;
}  // namespace Tolm
