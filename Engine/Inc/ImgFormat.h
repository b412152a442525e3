#pragma once
// The scrambled image container, under the engine's name (the base library's
// base/ImgContainer.h holds it, shared with the tools).
#include "TolmTypes.h"
#include "base/ImgContainer.h"

namespace Tolm {
namespace img = ::base::img;
}  // namespace Tolm
