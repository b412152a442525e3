// Any bytes as a quick-slot file: refused unless they are one whole file;
// a file read back is written again to the same ids.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "panel/QuickSlotFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quick_slot_file::Magics ids{};
  const bool read = quick_slot_file::Decode(data, size, &ids);
  if (read != (size == quick_slot_file::kBytes)) std::abort();
  if (!read) return 0;
  const std::vector<u8> bytes = quick_slot_file::Encode(ids);
  quick_slot_file::Magics again{};
  if (!quick_slot_file::Decode(bytes.data(), bytes.size(), &again) || again != ids) std::abort();
  return 0;
}
