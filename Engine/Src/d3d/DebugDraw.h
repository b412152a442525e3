#pragma once
// What the debug drawing of shapes and ground rectangles shares. Nothing is
// drawn while there is no device (a failed start whose quit message has not
// been processed yet).
#include <cstddef>

#include "Mat4x4.h"
#include "TolmTypes.h"
#include "Vtx3D.h"
#include "platform/gfx/device.h"
#include "platform/gfxutil/mesh.h"

namespace Tolm::DebugDraw {

// SvrD3D's device; null while there is none.
plat::gfx::Device* Device();

// Texture stage 0 cleared, the vertex format of CVtx3D, then `count`
// primitives straight from `vertices`.
void Colored(plat::gfx::Device& device, plat::gfx::PrimitiveType type, u32 count, const CVtx3D* vertices);

// Alpha blending on while it lives, off afterwards: translucent faces.
class Blended {
 public:
  explicit Blended(plat::gfx::Device& device);
  ~Blended();
  Blended(const Blended&) = delete;
  Blended& operator=(const Blended&) = delete;

 private:
  plat::gfx::Device& m_Device;
};

// A box face: four corner numbers drawn as a two-triangle strip.
using Face = u8[4];
// Each face in turn through `quad` (whose colour the faces take), corners
// from `corners`; blended.
void FaceStrips(plat::gfx::Device& device, CVtx3D (&quad)[4], const Vec3D* corners, const Face* faces,
                size_t faceCount);

// The mesh as a wireframe placed by `world`, with texture stage 0 cleared;
// the pipeline's world transform is restored and the fill mode is solid
// afterwards.
void WireMesh(plat::gfx::Device& device, const plat::gfxutil::Mesh& mesh, const Mat4x4& world);

}  // namespace Tolm::DebugDraw
