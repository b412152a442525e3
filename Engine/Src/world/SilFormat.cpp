/*
 * Writes and reads files of placed objects. A header holds a mark, a version, a group and a u16
 * count per object kind, followed by 6 reserved zero bytes. Records follow kind by kind, each with
 * a type, a subtype, a position and a rotation; versions 3 and up add id, cmd and param. Encode
 * writes kVersion, EncodeOld writes a chosen version, and readers call ReadHeader first and then
 * ReadRecord once per record.
 */
#include "SilFormat.h"

#include "ByteCursor.h"

namespace Tolm::sil {

namespace {

// The && stops at the first failed read, and the cursor's sticky flag fails the rest anyway.
bool ReadVec(ByteCursor& in, Vec3D* v) { return in.ReadF32(&v->x) && in.ReadF32(&v->y) && in.ReadF32(&v->z); }

void WriteVec(ByteCursor& out, const Vec3D& v) {
  out.WriteF32(v.x);
  out.WriteF32(v.y);
  out.WriteF32(v.z);
}

std::vector<u8> EncodeAny(u8 version, u8 group, const std::array<std::vector<ObjectRecord>, kKinds>& records) {
  std::vector<u8> bytes;
  ByteCursor out(bytes);
  out.WriteU16(kMark);
  out.WriteU8(version);
  out.WriteU8(group);
  for (const auto& list : records) out.WriteU16(static_cast<u16>(list.size()));
  const u8 reserved[6] = {};
  out.Write(reserved, sizeof reserved);
  for (unsigned kind = 0; kind < KindsOf(version); ++kind) {
    for (const ObjectRecord& r : records[kind]) {
      out.WriteU16(r.type);
      out.WriteU16(r.subType);
      // Versions before 3 have no id, cmd or param, so their records are shorter.
      if (version >= 3) {
        out.WriteU32(r.id);
        out.WriteU32(r.cmd);
        out.WriteU32(r.param);
      }
      WriteVec(out, r.pos);
      WriteVec(out, r.rot);
    }
  }
  return bytes;
}

}  // namespace

bool ReadHeader(const u8* data, size_t size, Header* out) {
  // Only the first kHeaderSize bytes are read; `out` is left untouched on any failure.
  if (data == nullptr || size < kHeaderSize) return false;
  ByteCursor in(data, kHeaderSize);
  Header h;
  in.ReadU16(&h.mark);
  in.ReadU8(&h.version);
  in.ReadU8(&h.group);
  for (u16& count : h.counts) in.ReadU16(&count);
  if (in.Failed()) return false;
  *out = h;
  return true;
}

bool ReadRecord(ByteCursor& in, u8 version, ObjectRecord* out) {
  ObjectRecord r;
  bool ok = in.ReadU16(&r.type) && in.ReadU16(&r.subType);
  if (ok && version >= 3) ok = in.ReadU32(&r.id) && in.ReadU32(&r.cmd) && in.ReadU32(&r.param);
  ok = ok && ReadVec(in, &r.pos) && ReadVec(in, &r.rot);
  // On a failed read `out` keeps its old value, and the failure stays set on `in`.
  if (ok) *out = r;
  return ok;
}

std::vector<u8> Encode(u8 group, const std::array<std::vector<ObjectRecord>, kKinds>& records) {
  return EncodeAny(kVersion, group, records);
}

std::vector<u8> EncodeOld(u8 version, u8 group, const std::array<std::vector<ObjectRecord>, kKinds>& records) {
  return EncodeAny(version, group, records);
}

}  // namespace Tolm::sil
