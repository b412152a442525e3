/*
 * Keeps a coordinate frame (three axis vectors and an origin), the matrix that maps world points
 * into that frame, and debug geometry for it: three axis segments and a square grid on the
 * horizontal plane through the origin. The constructors and Set store the axes, then call Rebuild,
 * which fills the frame matrix and then BuildGrid. The grid setters call only BuildGrid, because
 * the matrix does not depend on spacing or count. Render draws the grid when m_bGrid is set. It
 * then reuses the two-vertex m_LineVtx for each axis, moving its far end and recolouring it, so
 * the colour left afterwards is the last axis's.
 */
#include "GeoAxis3D.h"

#include "d3d/DebugDraw.h"

namespace {
constexpr u32 kWhite = 0xFFFFFFFF;

// One grid line on the ground plane at height y, from (x0, z0) to (x1, z1).
void AddGridLine(std::vector<CVtx3D>& grid, float y, float x0, float z0, float x1, float z1) {
  grid.emplace_back(Vec3D(x0, y, z0), kWhite, Vec2D(0.0f, 0.0f));
  grid.emplace_back(Vec3D(x1, y, z1), kWhite, Vec2D(1.0f, 1.0f));
}
}  // namespace

// The axes start as the unit world axes. Spacing 2 with 50 lines per side gives a grid reaching
// 100 units from the origin in each direction.
GeoAxis3D::GeoAxis3D()
    : m_vAxis{Vec3D(1.0f, 0.0f, 0.0f), Vec3D(0.0f, 1.0f, 0.0f), Vec3D(0.0f, 0.0f, 1.0f)},
      m_fGridSpacing(2.0f),
      m_dwGridNumber(50) {
  // Texture coordinates are set only once; later rebuilds move vertex positions only.
  m_LineVtx[0].m_vTex = Vec2D(0.0f, 0.0f);
  m_LineVtx[1].m_vTex = Vec2D(1.0f, 1.0f);
  Rebuild();
}

GeoAxis3D::GeoAxis3D(const Vec3D& xAxis, const Vec3D& yAxis, const Vec3D& zAxis, const Vec3D& origin)
    : m_vAxis{xAxis, yAxis, zAxis}, m_vOrigin(origin), m_fGridSpacing(1.0f), m_dwGridNumber(100) {
  m_LineVtx[0].m_vTex = Vec2D(0.0f, 0.0f);
  m_LineVtx[1].m_vTex = Vec2D(1.0f, 1.0f);
  Rebuild();
}

void GeoAxis3D::Set(const Vec3D& xAxis, const Vec3D& yAxis, const Vec3D& zAxis, const Vec3D& origin) {
  m_vAxis[0] = xAxis;
  m_vAxis[1] = yAxis;
  m_vAxis[2] = zAxis;
  m_vOrigin = origin;
  // Set hides the grid, and the grid setters rebuild vertices without showing it again.
  m_bGrid = false;
  Rebuild();
}

void GeoAxis3D::SetGridLength(float spacing) {
  m_fGridSpacing = spacing;
  BuildGrid();
}

void GeoAxis3D::SetGridNumber(u32 number) {
  m_dwGridNumber = number;
  BuildGrid();
}

// Applies the matrix Rebuild filled: axes in columns, and in row 3 the negated dot product of each
// axis with the origin.
void GeoAxis3D::World2Local(Vec3D& p) const { p = m_matFrame * p; }

void GeoAxis3D::Local2World(Vec3D& p) const {
  Mat4x4 inverse;
  m_matFrame.SetInverse(inverse);  // a degenerate frame leaves the identity
  p = inverse * p;
}

// Swapping with an empty vector frees the storage, where clear would keep the capacity.
void GeoAxis3D::Destroy() { std::vector<CVtx3D>().swap(m_GridVtx); }

void GeoAxis3D::SetColor(u32 color) {
  m_dwColor = color;
  // Only the axis segment is recoloured; grid vertices stay white.
  for (CVtx3D& v : m_LineVtx) v.SetColor(color);
}

void GeoAxis3D::Rebuild() {
  m_LineVtx[0].m_vPos = m_vOrigin;
  const Vec3D& x = m_vAxis[0];
  const Vec3D& y = m_vAxis[1];
  const Vec3D& z = m_vAxis[2];
  Mat4x4& f = m_matFrame;
  f.m[0][0] = x.x, f.m[0][1] = y.x, f.m[0][2] = z.x, f.m[0][3] = 0.0f;
  f.m[1][0] = x.y, f.m[1][1] = y.y, f.m[1][2] = z.y, f.m[1][3] = 0.0f;
  f.m[2][0] = x.z, f.m[2][1] = y.z, f.m[2][2] = z.z, f.m[2][3] = 0.0f;
  // Each translation term is -(axis·origin), so the origin itself maps to zero on every axis.
  f.m[3][0] = -(x * m_vOrigin), f.m[3][1] = -(y * m_vOrigin), f.m[3][2] = -(z * m_vOrigin), f.m[3][3] = 1.0f;
  BuildGrid();
}

void GeoAxis3D::BuildGrid() {
  const u32 n = m_dwGridNumber;
  const float s = m_fGridSpacing;
  const float h = static_cast<float>(n) * s;
  const float ox = m_vOrigin.x, oy = m_vOrigin.y, oz = m_vOrigin.z;
  std::vector<CVtx3D> grid;
  // Each loop pass adds four lines (eight vertices) and the two centre lines add four more; n = 50
  // gives 404 vertices.
  grid.reserve(8 * static_cast<size_t>(n) + 4);
  // The loop starts at 1 so the lines through the origin are not doubled; those two are added
  // after the loop. The grid lies in world x and z at the origin's y, whatever the axes are.
  for (u32 i = 1; i <= n; ++i) {
    const float d = static_cast<float>(i) * s;
    AddGridLine(grid, oy, ox + d, oz + h, ox + d, oz - h);
    AddGridLine(grid, oy, ox - d, oz + h, ox - d, oz - h);
    AddGridLine(grid, oy, ox + h, oz + d, ox - h, oz + d);
    AddGridLine(grid, oy, ox + h, oz - d, ox - h, oz - d);
  }
  AddGridLine(grid, oy, ox, oz + h, ox, oz - h);
  AddGridLine(grid, oy, ox + h, oz, ox - h, oz);
  m_GridVtx.swap(grid);
}

namespace {
struct AxisLook {
  unsigned axis;
  u32 color;
};
constexpr AxisLook kAxisLooks[] = {{0, 0xFFFF0000}, {1, 0xFF0000FF}, {2, 0xFF00FF00}};  // red, blue, green
}  // namespace

void GeoAxis3D::Render(float) {
  plat::gfx::Device* device = Tolm::DebugDraw::Device();
  if (device == nullptr) return;
  using plat::gfx::PrimitiveType;
  if (m_bGrid && m_GridVtx.size() >= 2) {
    Tolm::DebugDraw::Colored(*device, PrimitiveType::kLineList, static_cast<u32>(m_GridVtx.size() / 2),
                             m_GridVtx.data());
  }
  for (const AxisLook& look : kAxisLooks) {
    // The far end is origin + axis * m_fAxisLength, so an axis that is not unit length scales its
    // drawn segment.
    m_LineVtx[1].m_vPos = m_vOrigin + m_vAxis[look.axis] * m_fAxisLength;
    SetColor(look.color);
    Tolm::DebugDraw::Colored(*device, PrimitiveType::kLineList, 1, m_LineVtx);
  }
}
