// Format texts from data with a fixed set of arguments of every kind, as an
// item tooltip or a numbered message gives them: the checked formatter
// never reads a missing argument, never writes past its bound, and its
// answer never exceeds the bound.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DataFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the bound, the rest is the format text.
  const size_t limit = data[0] % 64 + 1;
  const std::string format(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string name = "sword";
  unsigned bad = 0;
  const std::string out =
      Tolm::FormatData(format.c_str(), {name, 7, 65535u, 2.5, "J0,J1", -1, static_cast<unsigned char>(9)}, limit, &bad);
  if (out.size() > limit) std::abort();
  const std::string wide = Tolm::FormatData(format.c_str(), {name, 1}, Tolm::kDataFormatLimit, &bad);
  if (wide.size() > Tolm::kDataFormatLimit) std::abort();
  return 0;
}
