/*
 * Stores the animation track of one bone: a local matrix and, when flags are set, a base position,
 * an axis-angle base rotation and per-frame position and rotation keys. Loads read everything into
 * locals and commit only at the end. A refused record rewinds the cursor and leaves it failed
 * through model_io::Rewind, and the key keeps its old contents. LocalAt turns the stored data into
 * the local matrix for a frame, wrapping the frame over the keys.
 */
#include "AniKey.h"

#include <cmath>

#include "ByteCursor.h"
#include "MMF.h"
#include "model/ModelIo.h"

namespace {
constexpr size_t kPosKeySize = 12;
constexpr size_t kRotKeySize = 16;
}  // namespace

bool AxisAngle::Load(Tolm::ByteCursor& cursor) {
  const size_t start = cursor.Position();
  Vec3D axis;
  float angle = 0.0f;
  if (!axis.Load(cursor) || !Tolm::MMFLoad_r32(cursor, &angle)) {
    Tolm::model_io::Rewind(cursor, start);
    return false;
  }
  m_vAxis = axis;
  m_fAngle = angle;
  return true;
}

bool AxisAngle::Save(Tolm::ByteCursor& cursor) const {
  return m_vAxis.Save(cursor) && Tolm::MMFSave_r32(cursor, &m_fAngle);
}

bool AxisAngle::Save(std::FILE* file) const {
  return Tolm::model_io::SaveToFile(file, [this](Tolm::ByteCursor& out) { return Save(out); });
}

// The cells follow the column-vector formula, which under these row vectors turns the other way:
// about +z it gives the same cells as SetRotZ(-angle). out must not be null.
void AxisAngle::ToRotMat(Mat4x4* out) const {
  Vec3D a = m_vAxis;
  a.Normalize();
  if (a.x == 0.0f && a.y == 0.0f && a.z == 0.0f) {
    out->SetIdentity();  // no axis, no rotation (normalising would give a scale by cos)
    return;
  }
  const float c = std::cos(m_fAngle);
  const float s = std::sin(m_fAngle);
  const float t = 1.0f - c;
  float(&m)[4][4] = out->m;
  m[0][0] = t * a.x * a.x + c;
  m[0][1] = t * a.x * a.y - s * a.z;
  m[0][2] = t * a.x * a.z + s * a.y;
  m[0][3] = 0.0f;
  m[1][0] = t * a.x * a.y + s * a.z;
  m[1][1] = t * a.y * a.y + c;
  m[1][2] = t * a.y * a.z - s * a.x;
  m[1][3] = 0.0f;
  m[2][0] = t * a.x * a.z - s * a.y;
  m[2][1] = t * a.y * a.z + s * a.x;
  m[2][2] = t * a.z * a.z + c;
  m[2][3] = 0.0f;
  m[3][0] = m[3][1] = m[3][2] = 0.0f;
  m[3][3] = 1.0f;
}

bool AniKey::Load(Tolm::ByteCursor& cursor) {
  const size_t start = cursor.Position();
  auto refuse = [&]() {
    Tolm::model_io::Rewind(cursor, start);
    return false;
  };
  u16 flags = 0;
  Mat4x4 local;
  // The flags word and the local matrix are always present, and a zero flags word ends the record
  // there.
  if (!Tolm::MMFLoad_u16(cursor, &flags) || !local.Load(cursor)) return refuse();
  Vec3D basePos;
  AxisAngle baseRot;
  std::vector<Vec3D> posKeys;
  std::vector<AxisAngle> rotKeys;
  if (flags != 0) {
    if (!basePos.Load(cursor) || !baseRot.Load(cursor)) return refuse();
    const bool pos = (flags & kPosKeys) != 0;
    const bool rot = (flags & kRotKeys) != 0;
    // Keys are looked up modulo the count: a track that has keys needs at least one.
    if ((pos || rot) && m_wKeyCount == 0) return refuse();
    const size_t need = (pos ? kPosKeySize : 0) + (rot ? kRotKeySize : 0);
    // m_wKeyCount is never read from the stream, so it must already hold the track length.
    if (!Tolm::model_io::Fits(cursor, m_wKeyCount, need)) return refuse();
    if (pos) {
      posKeys.resize(m_wKeyCount);
      // These reads are not checked one by one because the Fits test above has counted their
      // bytes.
      for (Vec3D& key : posKeys) key.Load(cursor);
    }
    if (rot) {
      rotKeys.resize(m_wKeyCount);
      for (AxisAngle& key : rotKeys) key.Load(cursor);
    }
  }
  m_wFlags = flags;
  m_mLocal = local;
  // With zero flags the base members keep whatever they held before.
  if (flags != 0) {
    m_vBasePos = basePos;
    m_BaseRot = baseRot;
    m_mBaseTrans.SetTranslate(basePos);
    baseRot.ToRotMat(&m_mBaseRot);
  }
  m_PosKeys = std::move(posKeys);
  m_RotKeys = std::move(rotKeys);
  return true;
}

bool AniKey::Save(Tolm::ByteCursor& cursor) const {
  bool ok = Tolm::MMFSave_u16(cursor, &m_wFlags) && m_mLocal.Save(cursor);
  if (!ok || m_wFlags == 0) return ok;
  ok = m_vBasePos.Save(cursor) && m_BaseRot.Save(cursor);
  // The stored count is the owner's; a key array is written at that length.
  if (HasPosKey()) {
    for (unsigned i = 0; i < m_wKeyCount; ++i) ok = ok && GetPosKey(i)->Save(cursor);
  }
  if (HasRotKey()) {
    for (unsigned i = 0; i < m_wKeyCount; ++i) ok = ok && GetRotKey(i)->Save(cursor);
  }
  return ok;
}

bool AniKey::Save(std::FILE* file) const {
  return Tolm::model_io::SaveToFile(file, [this](Tolm::ByteCursor& out) { return Save(out); });
}

// Frames wrap over the keys present: five keys and frame 12 give key 2.
const Vec3D* AniKey::GetPosKey(unsigned frame) const {
  if (!HasPosKey() || m_PosKeys.empty()) return nullptr;
  return &m_PosKeys[frame % m_PosKeys.size()];
}

const AxisAngle* AniKey::GetRotKey(unsigned frame) const {
  if (!HasRotKey() || m_RotKeys.empty()) return nullptr;
  return &m_RotKeys[frame % m_RotKeys.size()];
}

Mat4x4 AniKey::LocalAt(unsigned frame) const {
  // Without keys the stored local matrix is used as is. Otherwise rotation comes first, then
  // translation.
  if (!HasAniKey()) return m_mLocal;
  Mat4x4 local;
  if (const AxisAngle* rot = GetRotKey(frame)) {
    rot->ToRotMat(&local);
  } else {
    local = m_mBaseRot;
  }
  if (const Vec3D* pos = GetPosKey(frame)) {
    local.AddTranslate(*pos);
  } else {
    // The base rotation has a zero translation row, so this equals adding basePos to it.
    local = local * m_mBaseTrans;
  }
  return local;
}

void AniKey::Set(const Mat4x4& local, const Vec3D& basePos, const AxisAngle& baseRot, std::vector<Vec3D> posKeys,
                 std::vector<AxisAngle> rotKeys) {
  m_mLocal = local;
  m_vBasePos = basePos;
  m_BaseRot = baseRot;
  m_mBaseTrans.SetTranslate(basePos);
  baseRot.ToRotMat(&m_mBaseRot);
  m_wFlags = static_cast<u16>((posKeys.empty() ? 0 : kPosKeys) | (rotKeys.empty() ? 0 : kRotKeys));
  // The count follows the position keys when there are any, else the rotation keys, even if the
  // two lengths differ.
  m_wKeyCount = static_cast<u16>(posKeys.empty() ? rotKeys.size() : posKeys.size());
  m_PosKeys = std::move(posKeys);
  m_RotKeys = std::move(rotKeys);
}
