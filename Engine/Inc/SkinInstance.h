#pragma once
// One figure's copy of the deformed vertices of the skin it is drawn with,
// kept on the device: a vertex buffer for each soft part, filled again only
// when the skin, the pose (any bone transform) or the part's colour changed
// since that figure's last draw. Skins and skeletons are shared by every
// figure of a kind, so the copy belongs to the figure, not to the skin.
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
  // Whether part `index` must be filled before it is drawn on `device`.
  bool NeedsFill(size_t index, const plat::gfx::Device& device, u32 colour) const;
  // Copies the part's vertices into its buffer, made on `device` when it has
  // none there yet; false when the device gives no buffer.
  bool Fill(size_t index, plat::gfx::Device& device, const std::vector<CVtx3D>& vertices, u32 colour);
  // The part's buffer as last filled; null before the first fill.
  const plat::gfx::VertexBuffer* Buffer(size_t index) const;

  // Buffer fills since this figure was made.
  u32 GetFillCount() const { return m_dwFills; }

 private:
  struct PartBuffer {
    std::unique_ptr<plat::gfx::VertexBuffer> buffer;
    const plat::gfx::Device* device = nullptr;  // compared only: the device the buffer was made on
    u32 colour = 0;
    bool filled = false;
  };

  u32 m_dwSkinSerial = 0;
  std::vector<Mat4x4> m_Pose;  // the bone transforms of the last draw
  std::vector<PartBuffer> m_Parts;
  u32 m_dwFills = 0;
};
