#pragma once
// The capability lines of the diagnostics server's adapter report.
#include <string>
#include <vector>

#include "platform/gfx/caps.h"

namespace diagnostic {

// In report order: each group heading with a "Y"/"N" line per flag, and the
// value lines between the groups.
std::vector<std::string> CapsReportLines(const plat::gfx::DeviceCaps& caps);

}  // namespace diagnostic
