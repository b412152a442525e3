#pragma once
// Reading a world entity's description section: its numbered resource keys
// (MDL0, MDL1, ... up to the first absent number) and a refusal that says
// which entity lacks what.
#include <string>
#include <vector>

#include "EntDesc.h"
#include "Kernel.h"
#include "PsrIni.h"
#include "StrHelpers.h"

namespace world_desc {

// A section cannot list more than this many shapes; the rest are ignored.
inline constexpr unsigned kMaxSeries = 256;

inline std::vector<std::string> ReadSeries(PsrIni* ini, const std::string& section, const char* prefix) {
  std::vector<std::string> names;
  if (ini == nullptr) return names;
  for (unsigned i = 0; i < kMaxSeries; ++i) {
    std::string name;
    if (!ini->GetValueString(name, section, Tolm::MakeFS("%s%u", prefix, i))) break;
    names.push_back(name);
  }
  return names;
}

inline bool Refuse(const std::string& section, const char* what) {
  Kernel::WarningError(Tolm::MakeFS("[%s] %s: the entity is left out", section.c_str(), what).c_str());
  return false;
}

}  // namespace world_desc
