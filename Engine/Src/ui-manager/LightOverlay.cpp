/*
 * Shades the 800 by 600 screen with 30 pretransformed vertices in five triangle fans: four fans
 * fill the space between each screen edge and an octagon of radius about 150 around the centre,
 * and one fills the octagon from the centre. Each vertex is a corner, ring or centre point, and
 * the colour setters write by role. In light mode all three take the same colour and Render blends
 * additively; otherwise the centre is 0, the corners take the colour, and the ring takes it with
 * alpha scaled by m_dwDensity percent.
 */
#include "LightOverlay.h"

#include "SvrD3D.h"
#include "ui-windows/DwarfShared.h"

namespace {

// About 107.1 on each axis, which places the diagonal ring points about 151.5 from the centre,
// close to the 150 of the straight ones.
constexpr float kDiag = 150.0f * 5.0f / 7.0f;

struct Spot {
  float x, y;
};
constexpr Spot kScreenCentre{400.0f, 300.0f};
constexpr Spot kScreenTopLeft{0.0f, 0.0f}, kScreenTopRight{799.0f, 0.0f};
constexpr Spot kScreenBottomLeft{0.0f, 599.0f}, kScreenBottomRight{799.0f, 599.0f};
// The ring runs clockwise on screen from the top point, with y growing downwards.
constexpr Spot kRing[8] = {{400.0f, 150.0f},         {400.0f + kDiag, 300.0f - kDiag}, {550.0f, 300.0f},
                           {400.0f + kDiag, 300.0f + kDiag}, {400.0f, 450.0f},  {400.0f - kDiag, 300.0f + kDiag},
                           {250.0f, 300.0f},         {400.0f - kDiag, 300.0f - kDiag}};

// Which vertex of the 30 is which kind of point.
enum class Role { kCorner, kCentre, kRing };
struct Point30 {
  Spot spot;
  Role role;
};
// Each edge fan centres on a screen corner: the top fan draws top-left, top-right, ring 0, then
// top-left, ring 0, ring 7, then top-left, ring 7, ring 6.
constexpr Point30 kPoints[LightOverlay::kVertices] = {
    // top
    {kScreenTopLeft, Role::kCorner}, {kScreenTopRight, Role::kCorner},
    {kRing[0], Role::kRing}, {kRing[7], Role::kRing}, {kRing[6], Role::kRing},
    // left
    {kScreenBottomLeft, Role::kCorner}, {kScreenTopLeft, Role::kCorner},
    {kRing[6], Role::kRing}, {kRing[5], Role::kRing}, {kRing[4], Role::kRing},
    // bottom
    {kScreenBottomRight, Role::kCorner}, {kScreenBottomLeft, Role::kCorner},
    {kRing[4], Role::kRing}, {kRing[3], Role::kRing}, {kRing[2], Role::kRing},
    // right
    {kScreenTopRight, Role::kCorner}, {kScreenBottomRight, Role::kCorner},
    {kRing[2], Role::kRing}, {kRing[1], Role::kRing}, {kRing[0], Role::kRing},
    // centre
    {kScreenCentre, Role::kCentre}, {kRing[0], Role::kRing}, {kRing[1], Role::kRing}, {kRing[2], Role::kRing},
    {kRing[3], Role::kRing}, {kRing[4], Role::kRing}, {kRing[5], Role::kRing}, {kRing[6], Role::kRing},
    {kRing[7], Role::kRing}, {kRing[0], Role::kRing}};

struct Fan {
  unsigned first, triangles;
};
// First vertex and triangle count; a fan of t triangles uses t + 2 vertices, so four fans of 5 and
// one of 10 use all 30, and the last repeats ring 0 to close the octagon.
constexpr Fan kFanList[LightOverlay::kFans] = {{0, 3}, {5, 3}, {10, 3}, {15, 3}, {20, 8}};

}  // namespace

LightOverlay::LightOverlay() {
  for (unsigned i = 0; i < kVertices; ++i) {
    // Every vertex starts colourless, at the depth and rhw the windows share.
    m_Vtx[i] = BVtx3D(Vec3D(kPoints[i].spot.x, kPoints[i].spot.y, DwarfShared::kDepth), DwarfShared::kRhw, 0,
                      Vec2D(0.0f, 0.0f));
  }
  // Light goes off before the colour is set, so Set_Color takes the dimmed path; density then
  // recomputes it at 100.
  Set_Light(false);
  Set_Color(0);
  Set_Density(100);
}

u32 LightOverlay::DimmedRing(u32 colour) const {
  // Unsigned 32-bit arithmetic throughout, as the stored layouts were tuned
  // with: full alpha at density 100 comes out as 0xFE.
  const u32 alpha = ((colour & 0xFF000000u) / 100u) * m_dwDensity;
  return (alpha & 0xFF000000u) | (colour & 0x00FFFFFFu);
}

void LightOverlay::Set_Color_C(u32 colour) {
  m_dwCentre = colour;
  for (unsigned i = 0; i < kVertices; ++i) {
    // The stored colour is kept even when it is 0, for Set_Density to reuse.
    if (kPoints[i].role == Role::kCentre) m_Vtx[i].m_dwColor = colour;
  }
}

void LightOverlay::Set_Color_B(u32 colour) {
  m_dwCorner = colour;
  for (unsigned i = 0; i < kVertices; ++i) {
    if (kPoints[i].role == Role::kCorner) m_Vtx[i].m_dwColor = colour;
  }
}

void LightOverlay::Set_Color_R(u32 colour) {
  m_dwRing = colour;
  for (unsigned i = 0; i < kVertices; ++i) {
    if (kPoints[i].role == Role::kRing) m_Vtx[i].m_dwColor = colour;
  }
}

void LightOverlay::Set_Color(u32 colour) {
  // Light mode gives every vertex the same colour.
  if (m_byLight != 0) {
    Set_Color_C(colour);
    Set_Color_B(colour);
    Set_Color_R(colour);
    return;
  }
  // Dark mode: a clear centre, full colour at the corners and a dimmed ring.
  Set_Color_C(0);
  Set_Color_B(colour);
  Set_Color_R(DimmedRing(colour));
}

void LightOverlay::Set_Density(u32 percent) {
  m_dwDensity = percent;
  // In light mode density changes nothing but reapplies the stored colours.
  if (m_byLight != 0) {
    Set_Color_C(m_dwCentre);
    Set_Color_B(m_dwCorner);
    Set_Color_R(m_dwRing);
    return;
  }
  // The dimmed ring is rebuilt from the corner colour, so density changes apply without a new
  // colour.
  Set_Color_C(0);
  Set_Color_B(m_dwCorner);
  Set_Color_R(DimmedRing(m_dwCorner));
}

bool LightOverlay::IsClear() const {
  for (const BVtx3D& v : m_Vtx) {
    // One coloured vertex is enough for the overlay to draw.
    if (v.m_dwColor != 0) return false;
  }
  return true;
}

void LightOverlay::Render() const {
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr || IsClear()) return;
  using plat::gfx::RenderState;
  namespace blend = plat::gfx::blend;
  if (m_byLight != 0) {
    // Additive blending in light mode brightens the scene; afterwards blending goes back to source
    // alpha over inverse source alpha.
    device->SetRenderState(RenderState::kSrcBlend, blend::kOne);
    device->SetRenderState(RenderState::kDestBlend, blend::kOne);
  }
  for (const Fan& fan : kFanList) {
    // Each fan is drawn straight from m_Vtx starting at its first vertex.
    device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleFan, fan.triangles, &m_Vtx[fan.first], sizeof(BVtx3D));
  }
  if (m_byLight != 0) {
    device->SetRenderState(RenderState::kSrcBlend, blend::kSrcAlpha);
    device->SetRenderState(RenderState::kDestBlend, blend::kInvSrcAlpha);
  }
}
