/*
 * Reads and writes three vertex records of fixed layout: a 12-byte position, an optional 4-byte
 * colour and an optional 8-byte texture coordinate, in that order. Loads open a RecordReader sized
 * to the whole record and check it before taking any field, so a short record assigns nothing.
 * Saves build the bytes in a RecordWriter and hand them to a cursor or a file in one call.
 */
#include "Vtx3D.h"

#include "kernel/FixedRecord.h"

namespace {
using Tolm::RecordReader;
using Tolm::RecordWriter;

Vec3D ReadPos(RecordReader& record) {
  // Separate statements fix the read order; as constructor arguments the three reads could be
  // evaluated in any order.
  float x = record.R32();
  float y = record.R32();
  return Vec3D(x, y, record.R32());
}

Vec2D ReadTex(RecordReader& record) {
  float u = record.R32();
  return Vec2D(u, record.R32());
}

void WritePos(RecordWriter& record, const Vec3D& p) { record.R32(p.x).R32(p.y).R32(p.z); }
void WriteTex(RecordWriter& record, const Vec2D& t) { record.R32(t.x).R32(t.y); }

// The stored forms: position, the colour when asked for, then the texture
// coordinate when the record has one.
void WriteRecord(RecordWriter& record, const Vec3D& pos, const u32* color, const Vec2D* tex) {
  WritePos(record, pos);
  if (color != nullptr) record.U32(*color);
  if (tex != nullptr) WriteTex(record, *tex);
}

constexpr size_t kPosSize = 12, kColorSize = 4, kTexSize = 8;
}  // namespace

bool Vtx3D::Load(Tolm::ByteCursor& cursor) {
  RecordReader record(cursor, kPosSize + kTexSize);
  if (!record.Ok()) return false;
  m_vPos = ReadPos(record);
  m_vTex = ReadTex(record);
  return true;
}

bool Vtx3D::Save(Tolm::ByteCursor& cursor) const {
  RecordWriter record;
  WriteRecord(record, m_vPos, nullptr, &m_vTex);
  return record.WriteTo(cursor);
}

bool Vtx3D::Save(std::FILE* file) const {
  RecordWriter record;
  WriteRecord(record, m_vPos, nullptr, &m_vTex);
  return record.WriteTo(file);
}

bool SVtx3D::Load(Tolm::ByteCursor& cursor, bool withColor) {
  // The colour field is present only when withColor says so, so the caller must pass the same
  // choice the record was written with.
  RecordReader record(cursor, kPosSize + (withColor ? kColorSize : 0));
  if (!record.Ok()) return false;
  m_vPos = ReadPos(record);
  if (withColor) m_dwColor = record.U32();
  return true;
}

bool SVtx3D::Save(Tolm::ByteCursor& cursor) const {
  RecordWriter record;
  // The cursor form writes the position alone, while the file form below can add the colour.
  WriteRecord(record, m_vPos, nullptr, nullptr);
  return record.WriteTo(cursor);
}

bool SVtx3D::Save(std::FILE* file, bool withColor) const {
  RecordWriter record;
  WriteRecord(record, m_vPos, withColor ? &m_dwColor : nullptr, nullptr);
  return record.WriteTo(file);
}

bool CVtx3D::Load(Tolm::ByteCursor& cursor, bool withColor) {
  RecordReader record(cursor, kPosSize + (withColor ? kColorSize : 0) + kTexSize);
  if (!record.Ok()) return false;
  m_vPos = ReadPos(record);
  if (withColor) m_dwColor = record.U32();
  m_vTex = ReadTex(record);
  return true;
}

bool CVtx3D::Save(Tolm::ByteCursor& cursor) const {
  RecordWriter record;
  WriteRecord(record, m_vPos, nullptr, &m_vTex);
  return record.WriteTo(cursor);
}

bool CVtx3D::Save(std::FILE* file, bool withColor) const {
  RecordWriter record;
  WriteRecord(record, m_vPos, withColor ? &m_dwColor : nullptr, &m_vTex);
  return record.WriteTo(file);
}
