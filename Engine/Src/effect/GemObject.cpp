/*
 * Animates one mesh object of an ASE scene: m_BaseVertices keep the loaded geometry, and
 * m_Vertices are the working copy that placement, key-frame animation, colour, visibility alpha
 * and texture-cell mapping are written into. Update interpolates the position, scale and rotation
 * keys into a matrix, rebuilds the working vertices from the base ones through the pivot, then
 * applies alpha and advances the texture cell. Load and Save carry the object as a binary record
 * through a ByteCursor, and the FILE overloads buffer the record in memory around those.
 */
#include "GemObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ByteCursor.h"
#include "MgrRc.h"
#include "RcTex.h"
#include "platform/gfxutil/matrix.h"

namespace {

// size must not exceed the 32-byte field; strnlen stops at the first NUL or at size, so an
// unterminated field still yields at most size characters.
bool ReadName(Tolm::ByteCursor& cursor, size_t size, std::string* out) {
  char field[32] = {};
  if (!cursor.Read(field, size)) return false;
  out->assign(field, strnlen(field, size));
  return true;
}

void WriteName(Tolm::ByteCursor& cursor, size_t size, const std::string& text) {
  char field[32] = {};
  // At most size - 1 bytes are copied, so the stored field always ends in NUL: a 25-character name
  // in a 20-byte field keeps 19 characters.
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
  cursor.Write(field, size);
}

Mat4x4 RotationAbout(float a, float b, float c, float angle) {
  const plat::gfx::Matrix r = plat::gfxutil::RotationAxis(a, c, b, angle);  // exporter axes to ours
  Mat4x4 m;
  // The raw copy needs both matrix types to share one 4x4 float layout.
  std::memcpy(m.m, r.m, sizeof m.m);
  return m;
}
}  // namespace

GemObject::GemObject() = default;
GemObject::~GemObject() = default;

u32 GemObject::Color() const {
  // Packs the low byte of each channel as ARGB: red 255, green 128, blue 0, alpha 64 gives
  // 0x40FF8000.
  return (static_cast<u32>(m_wColor[3] & 255u) << 24) | (static_cast<u32>(m_wColor[0] & 255u) << 16) |
         (static_cast<u32>(m_wColor[1] & 255u) << 8) | static_cast<u32>(m_wColor[2] & 255u);
}

void GemObject::SetTexture(const std::string& name) {
  m_strTexName = name;
  // The pointer is cleared first, so an empty name, a missing manager or a resource that is not an
  // RcTex all leave the object with no texture.
  m_pTexture = nullptr;
  if (name.empty()) return;
  if (MgrRc* manager = MgrRc::GetInst()) {
    m_pTexture = dynamic_cast<RcTex*>(manager->GetRc(RcGroupName::kAseTexture, name, RcType::kTex));
  }
}

void GemObject::SetColor(const u16& red, const u16& green, const u16& blue, const u16& alpha) {
  m_wColor[0] = red;
  m_wColor[1] = green;
  m_wColor[2] = blue;
  m_wColor[3] = alpha;
  const u32 color = Color();
  // Base vertices get the colour too, so Reset and Load keep it.
  for (CVtx3D& v : m_BaseVertices) v.m_dwColor = color;
  for (CVtx3D& v : m_Vertices) v.m_dwColor = color;
}

void GemObject::AdjustAlpha(float factor) {
  // The factor comes from the file's visibility keys: a negative, huge or
  // NaN one gives an alpha byte of 0 or 255, never an undefined conversion.
  const float scaled = static_cast<float>(m_wColor[3]) * factor;
  // Only the working vertices get the new alpha, so the base colour stays the reference for later
  // calls: alpha 200 with factor 0.5 gives 100.
  const u32 alpha = scaled > 0.0f ? static_cast<u32>(std::min(scaled, 255.0f)) : 0u;
  const u32 color = (alpha << 24) | (Color() & 0x00FFFFFFu);
  for (CVtx3D& v : m_Vertices) v.m_dwColor = color;
}

void GemObject::Move(const Vec3D& v) {
  // The placement keeps the offset, so Reset and Update put it back after rebuilding from the base
  // vertices.
  m_vPlacement += v;
  for (CVtx3D& vertex : m_Vertices) vertex.m_vPos += v;
}

void GemObject::SetOrigin(const Vec3D& v) {
  m_vPlacement = v;
  for (size_t i = 0; i < m_Vertices.size() && i < m_BaseVertices.size(); ++i) {
    // Rebuilds positions from the base ones, dropping any animated pose until the next Update.
    m_Vertices[i].m_vPos = m_BaseVertices[i].m_vPos + v;
  }
}

void GemObject::MapCell(std::vector<CVtx3D>& out, const std::vector<CVtx3D>& from) const {
  // Rows use the same scale as columns, so the texture is treated as a square grid: 4 columns and
  // cell 6 give s 0.25, column 0.5 and row 0.25, mapping UV (1,1) to (0.75,0.5).
  const u32 columns = m_byColumns == 0 ? 1 : m_byColumns;  // a grid of no columns shows the whole texture
  const float s = 1.0f / static_cast<float>(columns);
  const float column = static_cast<float>(m_byCell % columns) * s;
  const float row = static_cast<float>(m_byCell / columns) * s;
  for (size_t i = 0; i < out.size() && i < from.size(); ++i) {
    out[i].m_vTex = Vec2D(from[i].m_vTex.x * s + column, from[i].m_vTex.y * s + row);
  }
}

void GemObject::SetTexAni(u8 columns, u8 first, u8 last, u32 duration, u32) {
  m_byColumns = columns;
  m_byFirstCell = first;
  m_byLastCell = last;
  m_dwDuration = duration;
  m_byCell = first;
  if (first == last) {
    // A zero cell duration turns off cell stepping in Update.
    m_dwCellDuration = 0;
  } else {
    // Cells from first to last inclusive: first 2, last 5 and duration 100 give 4 cells of 25
    // each; last below first counts as one cell.
    const u32 cells = last > first ? static_cast<u32>(last - first) + 1 : 1;
    m_dwCellDuration = std::max<u32>(duration / cells, 1u);
  }
  // MapCell reads one vector and writes another, so the working vertices are copied before being
  // mapped onto themselves.
  std::vector<CVtx3D> own = m_Vertices;
  MapCell(m_Vertices, own);
}

void GemObject::Reset() {
  m_Vertices = m_BaseVertices;
  for (CVtx3D& vertex : m_Vertices) vertex.m_vPos += m_vPlacement;
  m_dwStep = 0;
  m_byCell = m_byFirstCell;
  // SetTexAni recomputes the cell duration from m_dwDuration and maps the UVs to the first cell
  // again.
  SetTexAni(m_byColumns, m_byFirstCell, m_byLastCell, m_dwDuration);
}

GemObject::Key GemObject::Interpolate(const std::vector<Key>& keys, u32 tick, size_t* k, float* f) const {
  // leading counts the keys at or before tick and comes back through k as the index of the first
  // later key; callers must pass a non-empty list.
  size_t leading = 0;
  while (leading < keys.size() && keys[leading].dwTick <= tick) ++leading;
  *k = leading;
  *f = 0.0f;
  // Before the first key or after the last, the end key is returned as it stands and f stays 0.
  if (leading == 0) return keys.front();
  if (leading == keys.size()) return keys.back();
  const Key& from = keys[leading - 1];
  const Key& to = keys[leading];
  const u32 span = to.dwTick - from.dwTick;
  *f = span == 0 ? 1.0f : static_cast<float>(tick - from.dwTick) / static_cast<float>(span);
  // With keys at 0, 10 and 20 and tick 15, from is the key at 10, f is 0.5 and the result carries
  // the later key's tick.
  Key out = to;
  out.a = from.a + (to.a - from.a) * *f;
  out.b = from.b + (to.b - from.b) * *f;
  out.c = from.c + (to.c - from.c) * *f;
  out.d = from.d + (to.d - from.d) * *f;
  return out;
}

void GemObject::Update(u32 tick, u32) {
  size_t k = 0;
  float f = 0.0f;
  m_mAnimation.SetIdentity();
  if (m_bTrack[kPosition] && !m_Keys[kPosition].empty()) {
    const Key p = Interpolate(m_Keys[kPosition], tick, &k, &f);
    // The row-3 translation fits the row-vector product used below, and the second and third
    // values are swapped, as in RotationAbout.
    m_mAnimation.SetRow(3, Vec3D(p.a, p.c, p.b));
  }
  if (m_bTrack[kScale] && !m_Keys[kScale].empty()) {
    const Key s = Interpolate(m_Keys[kScale], tick, &k, &f);
    Mat4x4 scale;
    scale.SetScale(s.a, s.c, s.b);
    m_mAnimation = m_mAnimation * scale;
  }
  Mat4x4 posed = m_mAnimation;
  const std::vector<Key>& rot = m_Keys[kRotation];
  if (m_bTrack[kRotation] && !rot.empty()) {
    // Only k and f are used from this call.
    Interpolate(rot, tick, &k, &f);
    // Each key turns relative to the one before.
    Mat4x4 product;
    // Key 0 alone gives the rotation before the second key; later, keys 1 to k-1 are applied whole
    // and key k by the fraction f, so 3 keys with tick between the second and third give R1 times
    // R2 at angle*f.
    if (k == 0 || rot.size() == 1) {
      product = RotationAbout(rot[0].a, rot[0].b, rot[0].c, rot[0].d);
    } else {
      for (size_t i = 1; i < k && i < rot.size(); ++i) product = product * RotationAbout(rot[i].a, rot[i].b, rot[i].c, rot[i].d);
      if (k < rot.size()) product = product * RotationAbout(rot[k].a, rot[k].b, rot[k].c, rot[k].d * f);
    }
    posed = product * m_mAnimation;
  }
  if (m_bTrack[kPosition] || m_bTrack[kRotation] || m_bTrack[kScale]) {
    // Vertices are taken into pivot space, posed and taken back before the placement is added.
    const Mat4x4 object = m_mInvPivot * posed * m_mPivot;
    for (size_t i = 0; i < m_Vertices.size() && i < m_BaseVertices.size(); ++i) {
      m_Vertices[i].m_vPos = m_BaseVertices[i].m_vPos * object + m_vPlacement;
    }
  }
  if (m_bTrack[kVisibility] && !m_VisKeys.empty()) {
    size_t leading = 0;
    while (leading < m_VisKeys.size() && m_VisKeys[leading].dwTick <= tick) ++leading;
    // The same search as Interpolate: before the first key its value holds, after the last the
    // last value holds.
    float value = m_VisKeys.front().fValue;
    if (leading == m_VisKeys.size()) {
      value = m_VisKeys.back().fValue;
    } else if (leading > 0) {
      const FloatKey& from = m_VisKeys[leading - 1];
      const FloatKey& to = m_VisKeys[leading];
      const u32 span = to.dwTick - from.dwTick;
      const float t = span == 0 ? 1.0f : static_cast<float>(tick - from.dwTick) / static_cast<float>(span);
      value = from.fValue + (to.fValue - from.fValue) * t;
    }
    AdjustAlpha(value);
  }
  if (m_dwCellDuration != 0) {
    ++m_dwStep;
    // Cells advance once per Update call rather than by tick, after m_dwCellDuration + 1 calls,
    // and stop at the last cell; mapping from the base UVs keeps the scaling from compounding.
    if (m_dwStep > m_dwCellDuration) {
      if (m_byCell < m_byLastCell) ++m_byCell;
      m_dwStep = 0;
      MapCell(m_Vertices, m_BaseVertices);
    }
  }
}

// ---- The stored object record

bool GemObject::Load(Tolm::ByteCursor& cursor) {
  std::string texName, parent, name;
  ReadName(cursor, 20, &texName);
  ReadName(cursor, 30, &parent);
  ReadName(cursor, 30, &name);
  u8 columns = 1, first = 0, last = 0;
  u32 cellDuration = 0, vertexCount = 0;
  cursor.ReadU8(&columns);
  cursor.ReadU8(&first);
  cursor.ReadU8(&last);
  cursor.ReadU32(&cellDuration);
  Mat4x4 pivot;
  pivot.Load(cursor);
  cursor.ReadU32(&vertexCount);
  // Counts the cursor could not hold are refused before anything is allocated.
  if (cursor.Failed() || vertexCount > kMaxVertices || static_cast<uint64_t>(vertexCount) * 20 > cursor.Remaining()) {
    return false;
  }
  std::vector<CVtx3D> base(vertexCount);
  for (CVtx3D& v : base) v.Load(cursor, false);
  u16 color[4] = {};
  for (u16& c : color) cursor.ReadU16(&c);
  u8 flags[4] = {};
  for (u8& flag : flags) cursor.ReadU8(&flag);
  std::vector<Key> keys[3];
  for (int track = 0; track < 3; ++track) {
    if (flags[track] == 0) continue;
    u16 count = 0;
    cursor.ReadU16(&count);
    // Each key is a u32 tick and four floats, 20 bytes, so this refuses counts the rest of the
    // record cannot hold.
    if (static_cast<size_t>(count) * 20 > cursor.Remaining()) return false;
    keys[track].resize(count);
    for (Key& key : keys[track]) {
      cursor.ReadU32(&key.dwTick);
      for (float* value : {&key.a, &key.b, &key.c, &key.d}) cursor.ReadF32(value);
    }
  }
  std::vector<FloatKey> visKeys;
  if (flags[kVisibility] != 0) {
    u16 count = 0;
    cursor.ReadU16(&count);
    // A visibility key is a tick and one float, 8 bytes.
    if (static_cast<size_t>(count) * 8 > cursor.Remaining()) return false;
    visKeys.resize(count);
    for (FloatKey& key : visKeys) {
      cursor.ReadU32(&key.dwTick);
      cursor.ReadF32(&key.fValue);
    }
  }
  if (cursor.Failed()) return false;

  // Nothing is stored until every read has succeeded, so a failed load leaves the object as it
  // was.
  m_strParent = parent;
  m_strName = name;
  m_byColumns = columns;
  m_byFirstCell = first;
  m_byLastCell = last;
  m_dwCellDuration = cellDuration;
  m_mPivot = pivot;
  // The inverse pivot is cached for Update.
  m_mPivot.SetInverse(m_mInvPivot);
  m_BaseVertices = std::move(base);
  for (int track = 0; track < 3; ++track) {
    m_bTrack[track] = flags[track] != 0;
    m_Keys[track] = std::move(keys[track]);
  }
  m_bTrack[kVisibility] = flags[kVisibility] != 0;
  m_VisKeys = std::move(visKeys);
  SetTexture(texName);
  std::memcpy(m_wColor, color, sizeof m_wColor);
  const u32 packed = Color();
  for (CVtx3D& v : m_BaseVertices) v.m_dwColor = packed;
  m_Vertices = m_BaseVertices;
  m_byCell = m_byFirstCell;
  // Working UVs start at the first cell.
  MapCell(m_Vertices, m_BaseVertices);
  return true;
}

bool GemObject::Save(Tolm::ByteCursor& cursor) const {
  WriteName(cursor, 20, m_strTexName);
  WriteName(cursor, 30, m_strParent);
  WriteName(cursor, 30, m_strName);
  cursor.WriteU8(m_byColumns);
  cursor.WriteU8(m_byFirstCell);
  cursor.WriteU8(m_byLastCell);
  cursor.WriteU32(m_dwCellDuration);
  m_mPivot.Save(cursor);
  cursor.WriteU32(static_cast<u32>(m_BaseVertices.size()));
  for (const CVtx3D& v : m_BaseVertices) v.Save(cursor);
  for (u16 c : m_wColor) cursor.WriteU16(c);
  for (bool flag : m_bTrack) cursor.WriteU8(flag ? 1 : 0);
  for (int track = 0; track < 3; ++track) {
    if (!m_bTrack[track]) continue;
    // Counts are capped at kMaxKeys so the u16 count matches the keys written.
    const size_t count = std::min<size_t>(m_Keys[track].size(), kMaxKeys);
    cursor.WriteU16(static_cast<u16>(count));
    for (size_t i = 0; i < count; ++i) {
      const Key& key = m_Keys[track][i];
      cursor.WriteU32(key.dwTick);
      for (float value : {key.a, key.b, key.c, key.d}) cursor.WriteF32(value);
    }
  }
  if (m_bTrack[kVisibility]) {
    const size_t count = std::min<size_t>(m_VisKeys.size(), kMaxKeys);
    cursor.WriteU16(static_cast<u16>(count));
    for (size_t i = 0; i < count; ++i) {
      cursor.WriteU32(m_VisKeys[i].dwTick);
      cursor.WriteF32(m_VisKeys[i].fValue);
    }
  }
  return !cursor.Failed();
}

bool GemObject::Load(FILE* file) {
  if (file == nullptr) return false;
  std::vector<u8> bytes;
  u8 buffer[4096];
  size_t got;
  const long start = std::ftell(file);
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  Tolm::ByteCursor cursor(bytes.data(), bytes.size());
  const bool ok = Load(cursor);
  // The stream is left just past the record.
  if (start >= 0) std::fseek(file, start + static_cast<long>(cursor.Position()), SEEK_SET);
  return ok;
}

bool GemObject::Save(FILE* file) const {
  if (file == nullptr) return false;
  std::vector<u8> bytes;
  Tolm::ByteCursor cursor(bytes);
  if (!Save(cursor)) return false;
  // The whole record is built in memory first, so nothing is written when serialising fails, and a
  // short write returns false.
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}
