/*
 * Holds one terrain cell of the view window as four corner vertices and answers queries against
 * them. Render_Land fills m_Base from a cell record, queues it and sets m_byDrawn. Get_Clash,
 * Render_Water and Render_Select do nothing until m_byDrawn is set. The height and decal queries
 * read m_Base as the last Render_Land left it, after Local reduces a world coordinate to an offset
 * inside the cell. m_Extra is one scratch vertex buffer, overwritten in turn by the water,
 * selection and wall drawing, and m_pPlanes is scratch for the plane maths.
 */
#include "SmallLand.h"

#include <algorithm>
#include <cmath>

#include "Camera.h"
#include "GeoLine3D.h"
#include "SvrD3D.h"
#include "SvrLand.h"
#include "platform/gfx/device.h"
#include "platform/sys/clock.h"

namespace {

// Opaque white: the default vertex colour, and the decal colour for a point that cannot be walked
// on.
constexpr u32 kWhite = 0xFFFFFFFFu;
// True when any of the four corners lies below height zero.
bool HasWater(const CVtx3D* base) {
  for (int i = 0; i < 4; ++i) {
    if (base[i].m_vPos.y < 0.0f) return true;
  }
  return false;
}

// Truncates toward zero; for Local's non-negative offsets this equals floor.
int Truncated(float v) { return static_cast<int>(v); }

}  // namespace

SmallLand::SmallLand() : m_pPlanes(new GeoPlane3D[2]) {
  // Until Render_Land runs, every vertex sits at the origin in white with a placeholder texture
  // coordinate.
  const Vec2D corners[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    m_Base[i].Set(Vec3D(), kWhite, corners[i]);
    m_Extra[i].Set(Vec3D(), kWhite, corners[i]);
  }
  // m_UV holds 8 groups of 4 coordinates: the atlas is split into 4 columns (kU) and 2 rows (kV),
  // and group g takes column g % 4 and row g / 4. For example, g = 5 gives u 0.25..0.495 and v
  // 0.505..0.995. In each group, entries 0 and 1 use the larger v and entries 2 and 3 the smaller.
  static const float kU[4][2] = {{0.005f, 0.25f}, {0.25f, 0.495f}, {0.505f, 0.75f}, {0.75f, 0.995f}};
  static const float kV[2][2] = {{0.005f, 0.495f}, {0.505f, 0.995f}};  // near, far
  for (int g = 0; g < 8; ++g) {
    const float* u = kU[g % 4];
    const float* v = kV[g / 4];
    m_UV[4 * g + 0] = Vec2D(u[0], v[1]);
    m_UV[4 * g + 1] = Vec2D(u[1], v[1]);
    m_UV[4 * g + 2] = Vec2D(u[0], v[0]);
    m_UV[4 * g + 3] = Vec2D(u[1], v[0]);
  }
}

SmallLand::~SmallLand() = default;

void SmallLand::Set_Size(float x, float z) {
  m_fSizeX = x;
  m_fSizeZ = z;
}

void SmallLand::Set_Water(unsigned int colour, float speed) {
  m_dwWaterColour = colour;
  m_fWaterSpeed = speed;
}

// m_byDrawn is set even for a null cell; the vertices then keep whatever they last held.
void SmallLand::Render_Land(const _Elf_Cell* cell) {
  m_byDrawn = 1;
  if (cell == nullptr) return;
  // The low two bits pick the tile column and the next two the row, counted from the top. For
  // example, byBaseTile 6 gives tu 0.5 and row 1, so tv = (3 - 1) * 0.25 = 0.5.
  const float tu = static_cast<float>(cell->byBaseTile & 3) * 0.25f;
  const float tv = static_cast<float>(3 - ((cell->byBaseTile >> 2) & 3)) * 0.25f;
  const float x0 = cell->X, x1 = cell->X + m_fSizeX, z0 = cell->Z, z1 = cell->Z + m_fSizeZ;
  // Corner order 0 (x0,z1), 1 (x1,z1), 2 (x0,z0), 3 (x1,z0) makes a two-triangle strip; the other
  // queries rely on this order.
  m_Base[0].Set(Vec3D(x0, cell->h[0], z1), cell->c[0], Vec2D(tu, tv + 0.25f));
  m_Base[1].Set(Vec3D(x1, cell->h[1], z1), cell->c[1], Vec2D(tu + 0.25f, tv + 0.25f));
  m_Base[2].Set(Vec3D(x0, cell->h[2], z0), cell->c[2], Vec2D(tu, tv));
  m_Base[3].Set(Vec3D(x1, cell->h[3], z0), cell->c[3], Vec2D(tu + 0.25f, tv));
  m_byWall = cell->byWall;
  // Wall parameters are copied only when a direction bit is set. Otherwise the old values stay,
  // but WallBlocks and the wall drawing check the bits first.
  if ((m_byWall & 0x0F) != 0) std::copy(cell->byWallParam, cell->byWallParam + 5, m_byWallParam);
  m_pBaseTex = cell->pBaseTex;
  m_pWallTex = cell->pWallTex;
  SvrLand::GetInst()->Render_Pre(m_Base, 2, m_pBaseTex);
}

// Returns the zero vector for no hit, which Get_Crush treats as a miss. Only hits below the
// camera's height count. When both triangles' planes are hit, B wins if it is above A and still
// below the camera; otherwise A is returned if it is below the camera.
Vec3D SmallLand::Get_Clash(GeoLine3D* line) {
  if (!m_byDrawn || line == nullptr) return Vec3D();
  GeoPlane3D& a = m_pPlanes[0];
  GeoPlane3D& b = m_pPlanes[1];
  a.Set(m_Base[0].m_vPos, m_Base[1].m_vPos, m_Base[2].m_vPos);
  b.Set(m_Base[1].m_vPos, m_Base[3].m_vPos, m_Base[2].m_vPos);
  const Vec3D cam = Camera::GetInst()->GetPos();
  Vec3D hitA, hitB;
  const bool onA = a.IntersectLine(line, &hitA);
  const bool onB = b.IntersectLine(line, &hitB);
  if (onA && onB) {
    if (hitA.y < hitB.y && hitB.y < cam.y) return hitB;
    return hitA.y < cam.y ? hitA : Vec3D();
  }
  if (onA) return hitA.y < cam.y ? hitA : Vec3D();
  if (onB) return hitB.y < cam.y ? hitB : Vec3D();
  return Vec3D();
}

bool SmallLand::Local(float x, float z, float* fx, float* fz) const {
  // Fails for non-finite input or a non-positive size, so callers fall back to their own miss
  // values.
  if (!std::isfinite(x) || !std::isfinite(z) || !(m_fSizeX > 0.0f) || !(m_fSizeZ > 0.0f)) return false;
  // The position within a cell of this size, for any coordinate and in one
  // step: huge coordinates never loop, negative ones wrap like positive ones.
  auto within = [](float v, float size) {
    // For example, with size 20 and v = -5: f = -5 - 20 * floor(-0.25) = 15.
    float f = v - size * std::floor(v / size);
    // Catches NaN and a tiny negative left by rounding.
    if (!(f >= 0.0f)) f = 0.0f;
    // Rounding can give exactly size; the result is kept just below it so truncation stays inside
    // the cell.
    if (f >= size) f = std::nextafter(size, 0.0f);
    return f;
  };
  *fx = within(x, m_fSizeX);
  *fz = within(z, m_fSizeZ);
  return true;
}

// The upper triangle (fz > fx) is corners 0,1,2 and the lower one is corners 1,2,3, the same split
// the strip draws. If Solve fails, corner 2's height is returned.
float SmallLand::PlaneY(float x, float z, bool upper) {
  GeoPlane3D& plane = m_pPlanes[upper ? 0 : 1];
  if (upper) {
    plane.Set(m_Base[0].m_vPos, m_Base[1].m_vPos, m_Base[2].m_vPos);
  } else {
    plane.Set(m_Base[1].m_vPos, m_Base[2].m_vPos, m_Base[3].m_vPos);
  }
  Vec3D p(x, 0.0f, z);
  return plane.Solve(&p, 1) ? p.y : m_Base[2].m_vPos.y;
}

// ix and iz are whole offsets in the cell. Each set wall bit covers one half of the cell with a
// band whose half-width goes linearly from w[0] at the centre to that wall's own width (param 1 +
// direction) at the edge, using integer division. A point blocks when it lies strictly inside the
// band across the wall. For example, bit 1 at iz = 2 * kCentre uses w[1].
bool SmallLand::WallBlocks(int ix, int iz) const {
  if ((m_byWall & 0x0F) == 0) return false;
  int w[5];
  for (int i = 0; i < 5; ++i) w[i] = m_byWallParam[i] & 0x0F;
  auto inside = [](int t, int v) { return kCentre - t < v && v < kCentre + t; };
  if ((m_byWall & 1) && iz >= kCentre && inside(w[0] + (w[1] - w[0]) * (iz - kCentre) / kCentre, ix)) return true;
  if ((m_byWall & 2) && ix < kCentre && inside(w[2] + (w[0] - w[2]) * ix / kCentre, iz)) return true;
  if ((m_byWall & 4) && ix >= kCentre && inside(w[0] + (w[3] - w[0]) * (ix - kCentre) / kCentre, iz)) return true;
  if ((m_byWall & 8) && iz < kCentre && inside(w[4] + (w[0] - w[4]) * iz / kCentre, ix)) return true;
  return false;
}

// Returns -1 for a point that cannot be walked on: Local fails, a wall blocks it, or an edge of
// its triangle is too steep. Otherwise returns the ground height.
float SmallLand::Get_NV(float x, float z, float step) {
  float fx = 0.0f, fz = 0.0f;
  if (!Local(x, z, &fx, &fz)) return -1.0f;
  if (WallBlocks(Truncated(fx), Truncated(fz))) return -1.0f;
  const bool upper = fz > fx;
  const float y0 = m_Base[0].m_vPos.y, y1 = m_Base[1].m_vPos.y, y2 = m_Base[2].m_vPos.y, y3 = m_Base[3].m_vPos.y;
  // Only the whole part of the height difference counts. With step 2, a rise of 2.7 gives trunc 2
  // and blocks, while a rise of 1.9 gives 1 and does not. A step of 0 blocks everywhere.
  auto tooSteep = [step](float a, float b) {
    const float d = std::trunc(a - b);
    return std::fabs(d) >= step;
  };
  if (upper ? (tooSteep(y0, y1) || tooSteep(y0, y2)) : (tooSteep(y2, y3) || tooSteep(y1, y3))) return -1.0f;
  // Corner 2 is the cell's (x0, z0) origin, so this rebuilds the world point from the wrapped
  // offset.
  return PlaneY(m_Base[2].m_vPos.x + fx, m_Base[2].m_vPos.z + fz, upper);
}

// Ground height ignoring walls and slope; 0 when Local fails.
float SmallLand::Get_NV_D(float x, float z) {
  float fx = 0.0f, fz = 0.0f;
  if (!Local(x, z, &fx, &fz)) return 0.0f;
  return PlaneY(m_Base[2].m_vPos.x + fx, m_Base[2].m_vPos.z + fz, fz > fx);
}

// Writes only the positions of a square of side 2 * size centred on (x, y, z). Its edges run along
// the containing triangle's x and z edges (normalised), so it tilts with the slope. Corner order
// matches the ground strip, and colour and texture are left to the caller.
void SmallLand::DecalQuad(float x, float z, float y, float size, bool upper, CVtx3D* quad) const {
  const Vec3D* b[4] = {&m_Base[0].m_vPos, &m_Base[1].m_vPos, &m_Base[2].m_vPos, &m_Base[3].m_vPos};
  Vec3D e1 = upper ? *b[1] - *b[0] : *b[3] - *b[2];
  Vec3D e2 = upper ? *b[0] - *b[2] : *b[1] - *b[3];
  e1.Normalize();
  e2.Normalize();
  e1 = e1 * size;
  e2 = e2 * size;
  const Vec3D c(x, y, z);
  quad[0].m_vPos = c - e1 + e2;
  quad[1].m_vPos = c + e1 + e2;
  quad[2].m_vPos = c - e1 - e2;
  quad[3].m_vPos = c + e1 - e2;
}

// The decal is lifted 0.1 above the ground; quad stays untouched when Local fails.
void SmallLand::Get_SD(float x, float z, CVtx3D* quad, float size) {
  float fx = 0.0f, fz = 0.0f;
  if (quad == nullptr || !Local(x, z, &fx, &fz)) return;
  DecalQuad(x, z, Get_NV_D(x, z) + 0.1f, size, fz > fx, quad);
}

// A non-zero out->step asks for the walkable height and a non-zero out->size asks for a decal.
// When step is 0, out->height keeps the caller's value and is still used below.
void SmallLand::Get_Data(float x, float z, _Elf_Output* out) {
  float fx = 0.0f, fz = 0.0f;
  if (out == nullptr) return;
  if (!Local(x, z, &fx, &fz)) {
    if (out->step != 0.0f) out->height = -1.0f;
    return;
  }
  if (out->step != 0.0f) out->height = Get_NV(x, z, out->step);
  if (out->size == 0.0f) return;
  const float hx = m_fSizeX * 0.5f, hz = m_fSizeZ * 0.5f;
  // Picks the corner of the quadrant holding the point: corner 1 when both offsets reach half the
  // size, corner 0 for the far z half only, corner 3 for the far x half only, else corner 2.
  int corner = 2;
  if (fz >= hz && fx >= hx) {
    corner = 1;
  } else if (fz >= hz) {
    corner = 0;
  } else if (fx >= hx) {
    corner = 3;
  }
  out->colour = out->height < 0.0f ? kWhite : m_Base[corner].m_dwColor;
  // An unwalkable height of -1 puts the decal at -0.7.
  DecalQuad(x, z, out->height + 0.3f, out->size, fz > fx, out->quad);
}

void SmallLand::Render_Water() {
  if (!m_byDrawn) return;
  const u32 now = plat::sys::TickCount();
  SvrLand* land = SvrLand::GetInst();
  if (HasWater(m_Base)) {
    // Each corner bobs as sin((t + corner height) * speed) - 0.5, so corners at different heights
    // move out of phase.
    const float t = static_cast<float>(now) * 0.002f;
    const float x0 = m_Base[2].m_vPos.x, x1 = m_Base[3].m_vPos.x;
    const float z1 = m_Base[0].m_vPos.z, z0 = m_Base[2].m_vPos.z;
    const float xs[4] = {x0, x1, x0, x1}, zs[4] = {z1, z1, z0, z0};
    for (int k = 0; k < 4; ++k) {
      const float y = std::sin((t + m_Base[k].m_vPos.y) * m_fWaterSpeed) - 0.5f;
      m_Extra[k].m_vPos = Vec3D(xs[k], y, zs[k]);
      m_Extra[k].m_dwColor = m_dwWaterColour;
    }
    // The water is queued untextured, in the water colour, over the cell's rectangle.
    land->Render_Pre(m_Extra, 2, nullptr);
  }
  if (m_bySeeThrough) {
    // A start time of 0 means no fade is running, so a tick count of exactly 0 restarts it.
    if (m_dwFadeStart == 0) m_dwFadeStart = now;
    // Alpha drops by 2 every 3 ticks, for example 30 ticks in gives a = 20 and vertex alpha 235,
    // and stops at 128 when a reaches 127.
    const u32 a = std::min<u32>(127, ((now - m_dwFadeStart) / 3) * 2);
    // This overwrites the ground colours; the next Render_Land restores them.
    for (CVtx3D& v : m_Base) v.m_dwColor = ((255 - a) << 24) | 0x00FFFFFFu;
    // The faded ground itself goes over the opaque one drawn before.
    land->Render_Pre(m_Base, 2, m_pBaseTex);
    // Cleared each call: the flag must be set again every frame or the fade timer resets.
    m_bySeeThrough = 0;
  } else {
    m_dwFadeStart = 0;
  }
}

void SmallLand::Render_Select(bool m0, bool m1, bool m2, bool m3, unsigned char e) {
  if (!m_byDrawn) return;
  const bool marks[4] = {m0, m1, m2, m3};
  // Nothing is drawn when no corner is marked and e is 0.
  if (e == 0 && !m0 && !m1 && !m2 && !m3) return;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  // Drawn straight to the device 0.2 above the ground, not queued with the land.
  for (int k = 0; k < 4; ++k) m_Extra[k].m_vPos = m_Base[k].m_vPos + Vec3D(0.0f, 0.2f, 0.0f);
  const u32 q = (plat::sys::TickCount() / 5) & 127;
  // A triangle wave: q runs 0..127, one step per 5 ticks, and alpha climbs 0x60..0x9F then falls
  // from 0xA0 back down.
  const u32 alpha = (q < 64 ? q + 0x60 : 0xE0 - q) << 24;
  const bool walls = (m_byWall & 0x0F) != 0;
  for (int k = 0; k < 4; ++k) {
    u32 colour;
    // Walls with m2 paint every corner red. With e 0, marked corners are red and others fully
    // transparent. Otherwise marked corners are magenta and unmarked ones blue.
    if (walls && m2) {
      colour = alpha | 0xFF0000u;
    } else if (e == 0) {
      colour = marks[k] ? (alpha | 0xFF0000u) : 0u;
    } else {
      colour = alpha | (marks[k] ? 0xFF00FFu : 0x0000FFu);
    }
    m_Extra[k].m_dwColor = colour;
  }
  device->SetTexture(nullptr);
  device->SetVertexFormat(CVtx3D::kFVF);
  device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleStrip, 2, m_Extra, sizeof(CVtx3D));
}
