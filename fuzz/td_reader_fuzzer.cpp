// Any text as a texture description: a parse or a reported failure, and
// every query over what was read (in range or not) answers without a crash.
#include <cstdint>
#include <vector>

#include "PsrTd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  PsrTd td;
  td.Parse(text.data(), static_cast<u32>(text.size()));
  // Bounded: a few rows and columns past what exists, whatever was read.
  u32 rows = td.GetRowCount() < 8 ? td.GetRowCount() + 1 : 8;
  for (u16 row = 0; row < rows; ++row) {
    for (u16 column = 0; column < 8; ++column) {
      u16 variants = td.GetTexInfoNum(row, column);
      for (u16 variant = 0; variant <= variants && variant < 8; ++variant) {
        u16 names = td.GetTexInfoNum(row, column, variant);
        for (u16 index = 0; index <= names && index < 8; ++index) {
          td.GetTexInfo(row, column, variant, index);
        }
      }
    }
  }
  td.GetTexInfo(0, "Hair", 0, 0);
  return 0;
}
