/*
 * Encodes, decodes and checks the fixed-layout tree shape file. The layout is three fixed-width
 * names (the tree, trunk texture and leaf texture), a u32 side count, a u16 leaf count and seven
 * floats. Decode and Encode must walk the fields in the same order. Check is kept apart from
 * Decode, so a file can decode yet still be refused.
 */
#include "TreFormat.h"

#include <cmath>
#include <algorithm>
#include <cstring>

#include "ByteCursor.h"
#include "StrHelpers.h"

namespace Tolm::tre {

namespace {

std::string ReadName(ByteCursor& in) {
  char raw[kNameSize] = {};
  in.Read(raw, kNameSize);
  // A name that fills all kNameSize bytes with no NUL keeps its full length, because strnlen stops
  // at the buffer's end.
  return std::string(raw, strnlen(raw, kNameSize));
}

void WriteName(ByteCursor& out, const std::string& name) {
  char raw[kNameSize] = {};
  // The last byte stays NUL, so a reader always finds the name's end.
  std::memcpy(raw, name.data(), std::min(name.size(), kNameSize - 1));
  out.Write(raw, kNameSize);
}

}  // namespace

bool Decode(const u8* data, size_t size, TreeShape* out) {
  // Bytes beyond kFileSize are ignored.
  if (data == nullptr || size < kFileSize) return false;
  ByteCursor in(data, kFileSize);
  TreeShape shape;
  shape.name = ReadName(in);
  shape.trunkTex = ReadName(in);
  shape.leafTex = ReadName(in);
  in.ReadU32(&shape.sides);
  in.ReadU16(&shape.leafCount);
  for (float* f : {&shape.trunkHeight, &shape.bottomRadius, &shape.coneHeight, &shape.topRadius, &shape.leafHeight,
                   &shape.leafRadius, &shape.leafLift}) {
    in.ReadF32(f);
  }
  // One check suffices because the cursor's failure flag is sticky.
  if (in.Failed()) return false;
  *out = shape;
  return true;
}

// Names longer than kNameSize - 1 bytes are cut short.
std::vector<u8> Encode(const TreeShape& shape) {
  std::vector<u8> bytes;
  ByteCursor out(bytes);
  WriteName(out, shape.name);
  WriteName(out, shape.trunkTex);
  WriteName(out, shape.leafTex);
  out.WriteU32(shape.sides);
  out.WriteU16(shape.leafCount);
  for (float f : {shape.trunkHeight, shape.bottomRadius, shape.coneHeight, shape.topRadius, shape.leafHeight,
                  shape.leafRadius, shape.leafLift}) {
    out.WriteF32(f);
  }
  return bytes;
}

// An empty answer means the shape is accepted; otherwise the answer describes the first problem
// found.
std::string Check(const TreeShape& shape) {
  if (shape.sides < kMinSides || shape.sides > kMaxSides)
    return MakeFS("%u sides, not %u to %u", shape.sides, kMinSides, kMaxSides);
  if (shape.leafCount > kMaxLeaves) return MakeFS("%u leaves, more than %u", shape.leafCount, kMaxLeaves);
  for (float f : {shape.trunkHeight, shape.bottomRadius, shape.coneHeight, shape.topRadius, shape.leafHeight,
                  shape.leafRadius, shape.leafLift}) {
    // Negative sizes pass; only NaN, infinities and magnitudes above 1e5 are refused.
    if (!std::isfinite(f) || std::fabs(f) > 1.0e5f) return "a size that is not a number or out of range";
  }
  return std::string();
}

}  // namespace Tolm::tre
