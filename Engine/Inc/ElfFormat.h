#pragma once
// The terrain grid files: an ELF file (header, 256 texture names, N x N
// 20-byte points) or the grid part of an NPM file (16-byte points, object
// records, 41-byte texture entries). The parser turns either into one
// in-memory grid and touches nothing else, so the resource, the tools'
// tests and the fuzzer share it.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "ByteCursor.h"
#include "TolmTypes.h"

// The 44-byte header, field by field.
struct _Elf_Header {
  u16 wMark = 0;
  u8 byVersion = 0;
  u8 byCellSize = 0;
  u16 wN = 0;  // points per side
  u16 wSize2 = 0;
  u16 wTexGroup = 0;  // 0: "Big", otherwise "Small"
  u16 wReserved = 0;
  u16 wObjects[3] = {};  // NPM object counts
  u8 byRest[26] = {};
};

// One grid point. Bytes 3 and 4 (byTex, byTile) belong to the cell whose
// grid coordinates are this record's index transposed; every other field to
// the point itself.
struct _Elf_Point {
  s16 sHeight = 0;
  u8 byReserved = 0;
  u8 byTex = 0;
  u8 byTile = 0;
  u8 byEvent1 = 0;
  u8 byEvent2 = 0;
  u8 byWallTex = 0;
  u8 byWall = 0;  // bits 0-3 wall directions (+z, -x, +x, -z), bits 6-7 style
  u8 byWallParam[5] = {};
  u16 wEvent = 0;
  u32 dwColor = 0;
};

namespace Tolm::elf {

inline constexpr u16 kElfMark = 0xDDDD;
inline constexpr u16 kNpmMark = 0xCCCC;
inline constexpr u8 kNpmVersion = 8;
inline constexpr size_t kHeaderSize = 44;
inline constexpr size_t kPointSize = 20;
inline constexpr size_t kNpmPointSize = 16;
inline constexpr size_t kNpmObjectSize = 96;
inline constexpr size_t kTextureCount = 256;
inline constexpr size_t kNameSize = 40;
// Fewer points than this make no cell; more would make grids far larger than
// any land (and than the quadtree's area can divide).
inline constexpr unsigned kMinN = 2;
inline constexpr unsigned kMaxN = 4096;
// The base-layer offset of NPM grids, in cells on both axes.
inline constexpr size_t kNpmBaseShift = 26;
inline constexpr u8 kDefaultWallParam = 0x52;

enum class Kind { kElf1, kElf2, kNpm };

struct Grid {
  _Elf_Header header;
  std::vector<_Elf_Point> points;  // N * N, row-major (point (i, j) at j * N + i)
  std::array<std::string, kTextureCount> textures;  // resource names; empty: none
  Kind kind = Kind::kElf2;
  unsigned N() const { return header.wN; }
};

enum class ParseError { kNone, kFormat, kSize, kTruncated };

// The whole file's bytes into `grid`; kFormat for a mark or version the
// engine does not read, kSize for an N outside kMinN..kMaxN, kTruncated when
// the file ends before what its header promises.
ParseError Parse(ByteCursor& cursor, Grid* grid);

bool ReadHeader(ByteCursor& cursor, _Elf_Header* header);
void WriteHeader(ByteCursor& cursor, const _Elf_Header& header);
bool ReadPoint(ByteCursor& cursor, _Elf_Point* point);
void WritePoint(ByteCursor& cursor, const _Elf_Point& point);

// A name field of `size` bytes up to its first NUL (all of it without one).
std::string NameOf(const u8* field, size_t size);

}  // namespace Tolm::elf
