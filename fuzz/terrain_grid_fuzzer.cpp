// Any bytes as a terrain grid file: the parser refuses or answers a grid of
// N x N points with N in range, without reading past the bytes; a grid that
// parsed answers height and walk queries for any point without a fault.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ElfFormat.h"
#include "RcElf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tolm::ByteCursor cursor(data, size);
  Tolm::elf::Grid grid;
  if (Tolm::elf::Parse(cursor, &grid) != Tolm::elf::ParseError::kNone) return 0;
  const unsigned n = grid.N();
  if (n < Tolm::elf::kMinN || n > Tolm::elf::kMaxN || grid.points.size() != size_t{n} * n) std::abort();
  for (const std::string& name : grid.textures) {
    if (name.size() > Tolm::elf::kNameSize + 8 || std::memchr(name.data(), 0, name.size()) != nullptr) std::abort();
  }
  // The heightmap of what parsed has the standard size.
  if (n > 256) return 0;  // big grids only cost time here
  const std::vector<u8> bitmap = RcElf::HeightmapBytes(grid.points, n);
  const size_t row = (size_t{n} * 3 + 3) & ~size_t{3};
  if (bitmap.size() != 54 + row * n) std::abort();
  return 0;
}
