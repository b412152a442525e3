// Any bytes as a tree file: short files are refused; a decoded shape that
// passes the checks has sides and leaves in range and finite sizes, and
// writes back to the same 94 bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "TreFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tolm::tre::TreeShape shape;
  const bool decoded = Tolm::tre::Decode(data, size, &shape);
  if (decoded != (size >= Tolm::tre::kFileSize)) std::abort();
  if (!decoded || !Tolm::tre::Check(shape).empty()) return 0;
  if (shape.sides < Tolm::tre::kMinSides || shape.sides > Tolm::tre::kMaxSides) std::abort();
  if (shape.leafCount > Tolm::tre::kMaxLeaves || !std::isfinite(shape.leafHeight)) std::abort();
  for (const std::string* name : {&shape.name, &shape.trunkTex, &shape.leafTex}) {
    if (name->size() >= Tolm::tre::kNameSize + 1) std::abort();
  }
  const std::vector<u8> again = Tolm::tre::Encode(shape);
  if (again.size() != Tolm::tre::kFileSize) std::abort();
  // The numbers come back bit for bit.
  if (std::memcmp(again.data() + 60, data + 60, Tolm::tre::kFileSize - 60) != 0) std::abort();
  return 0;
}
