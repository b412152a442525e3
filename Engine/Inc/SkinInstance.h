#pragma once
// One figure's copy of the deformed vertices of the skin it is drawn with,
// kept on the device: one vertex buffer for all soft parts, each part in a
// range of its own, filled again only when the skin, the pose (any bone
// transform) or the part's colour changed since that figure's last draw.
// Skins and skeletons are shared by every figure of a kind, so the copy
// belongs to the figure, not to the skin.
#include <memory>
#include <vector>

#include "Mat4x4.h"
#include "TolmTypes.h"
#include "Vtx3D.h"

class RcBone;
namespace plat::gfx {
class Device;
class VertexBuffer;
}  // namespace plat::gfx

class SkinInstance {
 public:
  SkinInstance();
  ~SkinInstance();
  SkinInstance(const SkinInstance&) = delete;
  SkinInstance& operator=(const SkinInstance&) = delete;

  // Starts a draw of the skin known by `skinSerial` over the skeleton's
  // current pose; every part goes stale when either differs from the last draw.
  void Begin(u32 skinSerial, const RcBone& skeleton);
  // Makes the buffer hold `vertices` vertices on `device`; a new buffer
  // leaves every part to be filled. False when the device gives none.
  bool Reserve(plat::gfx::Device& device, size_t vertices);
  // Whether part `index` must be filled before it is drawn.
  bool NeedsFill(size_t index, u32 colour) const;
  // Copies the part's vertices into the buffer from vertex `first` on;
  // false when they do not fit or the buffer cannot be written.
  bool Fill(size_t index, size_t first, const std::vector<CVtx3D>& vertices, u32 colour);
  // The buffer as last reserved; null before.
  const plat::gfx::VertexBuffer* Buffer() const { return m_pBuffer.get(); }

  // Buffer fills since this figure was made.
  u32 GetFillCount() const { return m_dwFills; }

 private:
  struct PartFill {
    u32 colour = 0;
    bool filled = false;
  };

  u32 m_dwSkinSerial = 0;
  std::vector<Mat4x4> m_Pose;  // the bone transforms of the last draw
  std::unique_ptr<plat::gfx::VertexBuffer> m_pBuffer;
  const plat::gfx::Device* m_pDevice = nullptr;  // compared only: the device the buffer was made on
  std::vector<PartFill> m_Parts;
  u32 m_dwFills = 0;
};
