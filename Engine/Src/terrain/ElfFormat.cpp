/*
 * Parses and writes the binary terrain grid formats. ELF data is a header, a name table and N×N
 * point records; NPM data is a header, its own point layout, object records and a name table.
 * Parse picks the kind from the header's mark and version, checks N against kMinN to kMaxN, and
 * hands off to the matching reader. NPM points are converted into the ELF point layout, so callers
 * see one Grid shape either way. All reads go through ByteCursor, whose Failed state lets a run of
 * reads be checked once at the end.
 */
#include "ElfFormat.h"

#include <cstring>

namespace Tolm::elf {

namespace {

bool FitsPoints(const ByteCursor& cursor, size_t count, size_t recordSize) {
  // Divides instead of multiplying, so count * recordSize cannot overflow: 100 remaining bytes
  // hold 3 records of 32 bytes, not 4.
  return cursor.Remaining() / recordSize >= count;
}

ParseError ReadElfTextures(ByteCursor& cursor, Grid* grid) {
  u8 field[kNameSize];
  // Each name is a fixed kNameSize field, cut at its first zero byte.
  for (std::string& name : grid->textures) {
    if (!cursor.Read(field, sizeof field)) return ParseError::kTruncated;
    name = NameOf(field, sizeof field);
  }
  return ParseError::kNone;
}

ParseError ReadElfPoints(ByteCursor& cursor, Grid* grid, bool keepEvents) {
  // The count is computed in size_t, so kMaxN squared cannot overflow unsigned.
  const size_t count = size_t{grid->N()} * grid->N();
  if (!FitsPoints(cursor, count, kPointSize)) return ParseError::kTruncated;
  grid->points.resize(count);
  for (_Elf_Point& p : grid->points) {
    ReadPoint(cursor, &p);
    // Version-1 grids have wEvent zeroed, because Parse passes keepEvents as false for them.
    if (!keepEvents) p.wEvent = 0;
  }
  return cursor.Failed() ? ParseError::kTruncated : ParseError::kNone;
}

ParseError ReadNpm(ByteCursor& cursor, Grid* grid) {
  const unsigned n = grid->N();
  const size_t count = size_t{n} * n;
  if (!FitsPoints(cursor, count, kNpmPointSize)) return ParseError::kTruncated;
  grid->points.resize(count);
  for (_Elf_Point& p : grid->points) {
    // Each NPM point is read field by field into the ELF layout. Its first u16 and last four bytes
    // are discarded, and its wall parameters get kDefaultWallParam.
    u16 ignored = 0, height = 0;
    u8 skip[4];
    cursor.ReadU16(&ignored);
    cursor.ReadU16(&height);
    p.sHeight = static_cast<s16>(height);
    cursor.ReadU8(&p.byTex);
    cursor.ReadU8(&p.byTile);
    cursor.ReadU8(&p.byEvent1);
    cursor.ReadU8(&p.byEvent2);
    cursor.ReadU32(&p.dwColor);
    cursor.Read(skip, sizeof skip);
    std::memset(p.byWallParam, kDefaultWallParam, sizeof p.byWallParam);
  }
  // Object records are skipped; their count is the sum of the three header counts, added in
  // size_t.
  const size_t objects = size_t{grid->header.wObjects[0]} + grid->header.wObjects[1] + grid->header.wObjects[2];
  if (cursor.Failed() || !cursor.Skip(objects * kNpmObjectSize)) return ParseError::kTruncated;
  u8 entry[1 + kNameSize];
  // Each name entry has one leading byte that is skipped, and non-empty names get the /rc/tex/
  // prefix.
  for (std::string& name : grid->textures) {
    if (!cursor.Read(entry, sizeof entry)) return ParseError::kTruncated;
    name = NameOf(entry + 1, kNameSize);
    if (!name.empty()) name = "/rc/tex/" + name;
  }
  // The base layer lies 26 cells further on both axes than in ELF grids.
  const size_t shift = kNpmBaseShift * (n + 1);
  // Copying from the last point backwards means each source is read before it is overwritten;
  // points at index shift and below keep their own base values.
  for (size_t k = count - 1; k > shift; --k) {
    grid->points[k].byTex = grid->points[k - shift].byTex;
    grid->points[k].byTile = grid->points[k - shift].byTile;
  }
  // Header fields that have no ELF meaning are zeroed, so later code reads them as empty.
  _Elf_Header& h = grid->header;
  h.wTexGroup = 0;
  h.wReserved = 0;
  std::memset(h.wObjects, 0, sizeof h.wObjects);
  std::memset(h.byRest, 0, sizeof h.byRest);
  return ParseError::kNone;
}

}  // namespace

std::string NameOf(const u8* field, size_t size) {
  size_t length = 0;
  while (length < size && field[length] != 0) ++length;
  return std::string(reinterpret_cast<const char*>(field), length);
}

bool ReadHeader(ByteCursor& cursor, _Elf_Header* h) {
  // The size is checked up front, so the reads that follow need only one Failed check at the end.
  if (cursor.Remaining() < kHeaderSize) return false;
  cursor.ReadU16(&h->wMark);
  cursor.ReadU8(&h->byVersion);
  cursor.ReadU8(&h->byCellSize);
  cursor.ReadU16(&h->wN);
  cursor.ReadU16(&h->wSize2);
  cursor.ReadU16(&h->wTexGroup);
  cursor.ReadU16(&h->wReserved);
  for (u16& c : h->wObjects) cursor.ReadU16(&c);
  cursor.Read(h->byRest, sizeof h->byRest);
  return !cursor.Failed();
}

void WriteHeader(ByteCursor& cursor, const _Elf_Header& h) {
  // The write order mirrors ReadHeader field by field; any change to the layout must be made in
  // both.
  cursor.WriteU16(h.wMark);
  cursor.WriteU8(h.byVersion);
  cursor.WriteU8(h.byCellSize);
  cursor.WriteU16(h.wN);
  cursor.WriteU16(h.wSize2);
  cursor.WriteU16(h.wTexGroup);
  cursor.WriteU16(h.wReserved);
  for (u16 c : h.wObjects) cursor.WriteU16(c);
  cursor.Write(h.byRest, sizeof h.byRest);
}

bool ReadPoint(ByteCursor& cursor, _Elf_Point* p) {
  u16 height = 0;
  cursor.ReadU16(&height);
  p->sHeight = static_cast<s16>(height);
  cursor.ReadU8(&p->byReserved);
  cursor.ReadU8(&p->byTex);
  cursor.ReadU8(&p->byTile);
  cursor.ReadU8(&p->byEvent1);
  cursor.ReadU8(&p->byEvent2);
  cursor.ReadU8(&p->byWallTex);
  cursor.ReadU8(&p->byWall);
  cursor.Read(p->byWallParam, sizeof p->byWallParam);
  cursor.ReadU16(&p->wEvent);
  cursor.ReadU32(&p->dwColor);
  return !cursor.Failed();
}

void WritePoint(ByteCursor& cursor, const _Elf_Point& p) {
  // The field order mirrors ReadPoint exactly, and the height goes out as its u16 bit pattern.
  cursor.WriteU16(static_cast<u16>(p.sHeight));
  cursor.WriteU8(p.byReserved);
  cursor.WriteU8(p.byTex);
  cursor.WriteU8(p.byTile);
  cursor.WriteU8(p.byEvent1);
  cursor.WriteU8(p.byEvent2);
  cursor.WriteU8(p.byWallTex);
  cursor.WriteU8(p.byWall);
  cursor.Write(p.byWallParam, sizeof p.byWallParam);
  cursor.WriteU16(p.wEvent);
  cursor.WriteU32(p.dwColor);
}

ParseError Parse(ByteCursor& cursor, Grid* grid) {
  *grid = Grid();
  if (!ReadHeader(cursor, &grid->header)) return ParseError::kTruncated;
  const _Elf_Header& h = grid->header;
  if (h.wMark == kNpmMark && h.byVersion == kNpmVersion) {
    grid->kind = Kind::kNpm;
  } else if (h.wMark == kElfMark && (h.byVersion == 1 || h.byVersion == 2)) {
    grid->kind = h.byVersion == 1 ? Kind::kElf1 : Kind::kElf2;
  } else {
    return ParseError::kFormat;
  }
  // Checked after the kind is known, so a foreign file reports kFormat rather than kSize.
  if (h.wN < kMinN || h.wN > kMaxN) return ParseError::kSize;
  if (grid->kind == Kind::kNpm) return ReadNpm(cursor, grid);
  ParseError error = ReadElfTextures(cursor, grid);
  if (error != ParseError::kNone) return error;
  return ReadElfPoints(cursor, grid, grid->kind == Kind::kElf2);
}

}  // namespace Tolm::elf
