#include "SkinInstance.h"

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
  bool same = skinSerial == m_dwSkinSerial && m_Pose.size() == count;
  if (!same) m_Pose.assign(count, Mat4x4());
  for (u16 i = 0; i < count; ++i) {
    const Bone* bone = skeleton.GetBone(i);
    const Mat4x4 tm = bone != nullptr ? *bone->GetTM() : Mat4x4();
    if (same && SameMatrix(tm, m_Pose[i])) continue;
    same = false;
    m_Pose[i] = tm;
  }
  m_dwSkinSerial = skinSerial;
  if (same) return;
  for (PartBuffer& part : m_Parts) part.filled = false;
}

bool SkinInstance::NeedsFill(size_t index, const plat::gfx::Device& device, u32 colour) const {
  if (index >= m_Parts.size()) return true;
  const PartBuffer& part = m_Parts[index];
  return !part.filled || part.device != &device || part.colour != colour;
}

bool SkinInstance::Fill(size_t index, plat::gfx::Device& device, const std::vector<CVtx3D>& vertices, u32 colour) {
  if (index >= m_Parts.size()) m_Parts.resize(index + 1);
  PartBuffer& part = m_Parts[index];
  part.filled = false;
  const auto bytes = static_cast<u32>(vertices.size() * sizeof(CVtx3D));
  if (part.buffer == nullptr || part.device != &device || part.buffer->Length() != bytes) {
    part.buffer = device.CreateVertexBuffer(bytes, CVtx3D::kFVF);
    part.device = &device;
  }
  u8* out = nullptr;
  if (part.buffer == nullptr || !part.buffer->Lock(0, 0, &out)) return false;
  std::memcpy(out, vertices.data(), bytes);
  part.buffer->Unlock();
  part.colour = colour;
  part.filled = true;
  ++m_dwFills;
  return true;
}

const plat::gfx::VertexBuffer* SkinInstance::Buffer(size_t index) const {
  return index < m_Parts.size() ? m_Parts[index].buffer.get() : nullptr;
}
