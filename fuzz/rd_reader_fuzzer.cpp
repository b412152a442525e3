// Any text as a resource description: a parse or a reported failure, and
// every listed item carries a known type number.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "PsrRd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  PsrRd rd;
  rd.Parse(text.data(), static_cast<u32>(text.size()));
  for (const auto& [group, info] : *rd.GetRcMap()) {
    if (info == nullptr || info->m_List.empty() || rd.GetRcGpInfo(group) != info.get()) std::abort();
    for (const RcInfo& item : info->m_List) {
      if (item.m_nType < 0 || item.m_nType > RcType::kLast) std::abort();
    }
  }
  return 0;
}
