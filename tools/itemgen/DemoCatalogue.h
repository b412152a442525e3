#pragma once
// The demo catalogue: items, magics, the effect list and the dynamic
// effects as description texts, and the binary files they name.
#include <string>

namespace itemgen {

// Writes the binary files under <dist> and the plain description texts
// (scrambled afterwards) under <text>; false when a file cannot be written.
bool WriteDemoCatalogue(const std::string& dist, const std::string& text);

}  // namespace itemgen
