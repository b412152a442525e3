/*
 * Debug drawing on the renderer's device: untextured draws straight from vertex arrays, an
 * alpha-blend guard, translucent box faces and wireframe meshes placed by a world matrix.
 */
#include "d3d/DebugDraw.h"

#include "SvrD3D.h"
#include "SvrPLine.h"

namespace Tolm::DebugDraw {

using plat::gfx::RenderState;

plat::gfx::Device* Device() { return SvrD3D::GetInst()->Get3DDev(); }

void Colored(plat::gfx::Device& device, plat::gfx::PrimitiveType type, u32 count, const CVtx3D* vertices) {
  device.SetTexture(nullptr);
  device.SetVertexFormat(CVtx3D::kFVF);
  device.DrawPrimitiveUP(type, count, vertices, sizeof(CVtx3D));
}

Blended::Blended(plat::gfx::Device& device) : m_Device(device) {
  m_Device.SetRenderState(RenderState::kAlphaBlendEnable, 1);
}

Blended::~Blended() { m_Device.SetRenderState(RenderState::kAlphaBlendEnable, 0); }

void FaceStrips(plat::gfx::Device& device, CVtx3D (&quad)[4], const Vec3D* corners, const Face* faces,
                size_t faceCount) {
  device.SetTexture(nullptr);
  device.SetVertexFormat(CVtx3D::kFVF);
  Blended blended(device);
  for (size_t f = 0; f < faceCount; ++f) {
    // Only the positions of the shared quad are replaced, so its colours carry over to every face.
    // The corner numbers must index within `corners`.
    for (int i = 0; i < 4; ++i) quad[i].m_vPos = corners[faces[f][i]];
    device.DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, quad, sizeof(CVtx3D));
  }
}

void WireMesh(plat::gfx::Device& device, const plat::gfxutil::Mesh& mesh, const Mat4x4& world) {
  device.SetTexture(nullptr);
  device.SetRenderState(RenderState::kFillMode, plat::gfx::fill::kWireframe);
  SvrPLine* pipeline = SvrPLine::GetInst();
  Mat4x4 saved;
  // The pipeline's world transform is saved and restored so that later draws keep their own
  // placement.
  pipeline->GetTM(SvrPLine::kWorld, &saved);
  pipeline->SetTM(SvrPLine::kWorld, &world);
  plat::gfxutil::DrawMesh(device, mesh);
  pipeline->SetTM(SvrPLine::kWorld, &saved);
  // The fill mode is set back to solid, not to whatever it was before.
  device.SetRenderState(RenderState::kFillMode, plat::gfx::fill::kSolid);
}

}  // namespace Tolm::DebugDraw
