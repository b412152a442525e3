/*
 * Holds one figure's copy of a skin's deformed vertices in a device vertex buffer, with a flag and
 * a colour per part saying which slices are current. Begin records the skin's serial and the bone
 * pose, and it clears every fill when either one changed. Reserve sizes the buffer. NeedsFill and
 * Fill then let the skin copy only the stale parts.
 */
#include "SkinInstance.h"

#include <cstdint>
#include <cstring>

#include "RcBone.h"
#include "platform/gfx/device.h"

SkinInstance::SkinInstance() = default;
SkinInstance::~SkinInstance() = default;

namespace {
bool SameMatrix(const Mat4x4& a, const Mat4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }
}  // namespace

void SkinInstance::Begin(u32 skinSerial, const RcBone& skeleton) {
  const u16 count = skeleton.GetBoneCount();
  // A different skin serial or bone count discards the stored pose, and every bone then counts as
  // changed.
  bool same = skinSerial == m_dwSkinSerial && m_Pose.size() == count;
  if (!same) m_Pose.assign(count, Mat4x4());
  for (u16 i = 0; i < count; ++i) {
    const Bone* bone = skeleton.GetBone(i);
    const Mat4x4 tm = bone != nullptr ? *bone->GetTM() : Mat4x4();
    // Matrices are compared bytewise, so equal values with different bit patterns, such as 0.0 and
    // -0.0, count as changed.
    if (same && SameMatrix(tm, m_Pose[i])) continue;
    same = false;
    m_Pose[i] = tm;
  }
  m_dwSkinSerial = skinSerial;
  if (same) return;
  for (PartFill& part : m_Parts) part.filled = false;
}

bool SkinInstance::Reserve(plat::gfx::Device& device, size_t vertices) {
  const size_t bytes = vertices * sizeof(CVtx3D);
  if (bytes == 0 || bytes > UINT32_MAX) return false;
  // The buffer is kept only for the same device and the same byte length. A new buffer holds
  // nothing yet, so all fills are cleared.
  if (m_pBuffer != nullptr && m_pDevice == &device && m_pBuffer->Length() == bytes) return true;
  m_pBuffer = device.CreateVertexBuffer(static_cast<u32>(bytes), CVtx3D::kFVF);
  m_pDevice = &device;
  for (PartFill& part : m_Parts) part.filled = false;
  return m_pBuffer != nullptr;
}

bool SkinInstance::NeedsFill(size_t index, u32 colour) const {
  if (index >= m_Parts.size()) return true;
  const PartFill& part = m_Parts[index];
  return !part.filled || part.colour != colour;
}

bool SkinInstance::Fill(size_t index, size_t first, const std::vector<CVtx3D>& vertices, u32 colour) {
  if (index >= m_Parts.size()) m_Parts.resize(index + 1);
  PartFill& part = m_Parts[index];
  // Cleared first so that any failure below leaves the part marked for another fill.
  part.filled = false;
  const size_t offset = first * sizeof(CVtx3D);
  const size_t bytes = vertices.size() * sizeof(CVtx3D);
  if (m_pBuffer == nullptr || offset + bytes > m_pBuffer->Length()) return false;
  if (bytes > 0) {
    u8* out = nullptr;
    if (!m_pBuffer->Lock(static_cast<u32>(offset), static_cast<u32>(bytes), &out)) return false;
    std::memcpy(out, vertices.data(), bytes);
    m_pBuffer->Unlock();
  }
  part.colour = colour;
  part.filled = true;
  ++m_dwFills;
  return true;
}
