// The wall strips of a cell: from the centre to each edge whose direction bit
// is set, two sides and a top, and caps that close an open end or the corner
// between two perpendicular walls.
#include <algorithm>
#include <cmath>

#include "SmallLand.h"
#include "SvrLand.h"

namespace {

constexpr u32 kWhiteRgb = 0xFFFFFFu;
constexpr u32 kGreyRgb = 0x9F9F9Fu;
const Vec3D kUp(0.0f, 1.0f, 0.0f);

// Directions in bit order: +z, -x, +x, -z.
const Vec3D kDirection[4] = {{0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}};
bool IsZAxis(int direction) { return direction == 0 || direction == 3; }

// A quad's corners put in drawing order for a viewer on the `outward` side:
// 0 top left, 1 top right, 2 bottom left, 3 bottom right, so that the
// triangles (0, 1, 2) and (1, 3, 2) face that viewer.
void OrderForViewer(CVtx3D* quad, const Vec3D& outward) {
  const bool flat = std::fabs(outward.y) > 0.5f;
  const Vec3D right = flat ? Vec3D(1, 0, 0) : Vec3D(-outward.z, 0, outward.x);
  const Vec3D up = flat ? Vec3D(0, 0, 1) : kUp;
  std::sort(quad, quad + 4, [&](const CVtx3D& a, const CVtx3D& b) { return a.m_vPos * right < b.m_vPos * right; });
  CVtx3D left[2] = {quad[0], quad[1]}, rightPair[2] = {quad[2], quad[3]};
  if (left[0].m_vPos * up < left[1].m_vPos * up) std::swap(left[0], left[1]);
  if (rightPair[0].m_vPos * up < rightPair[1].m_vPos * up) std::swap(rightPair[0], rightPair[1]);
  quad[0] = left[0];
  quad[1] = rightPair[0];
  quad[2] = left[1];
  quad[3] = rightPair[1];
}

// Texture coordinates of an ordered quad: a standing face has the tile's near
// entries (smaller v) at its top; a lying face takes the entries in order.
void MapTile(CVtx3D* quad, const Vec2D* tile, bool standing) {
  static const int kStanding[4] = {2, 3, 0, 1};
  for (int k = 0; k < 4; ++k) quad[k].m_vTex = tile[standing ? kStanding[k] : k];
}

}  // namespace

void SmallLand::Render_Wall(int k, int n) {
  if (!m_byDrawn || (m_byWall & 0x0F) == 0 || n <= 0) return;
  const int c = k % n, r = k / n, h = n / 2;
  auto gap = [h](int v) { return v < h - 1 ? h - 1 - v : (v > h ? v - h : 0); };
  const u32 alpha = static_cast<u32>(std::min(255, 128 + 20 * (gap(c) + gap(r))));
  for (int direction = 0; direction < 4; ++direction) {
    if (m_byWall & (1 << direction)) WallSides(direction, alpha);
  }
  WallCaps(alpha);
}

void SmallLand::WallSides(int direction, u32 alpha) {
  const Vec3D b0 = m_Base[0].m_vPos, b1 = m_Base[1].m_vPos, b2 = m_Base[2].m_vPos, b3 = m_Base[3].m_vPos;
  const Vec3D edges[4] = {(b0 + b1) * 0.5f, (b0 + b2) * 0.5f, (b1 + b3) * 0.5f, (b2 + b3) * 0.5f};
  const Vec3D centre = (b1 + b2) * 0.5f;
  const Vec3D edge = edges[direction];
  const u8 pc = m_byWallParam[0], pe = m_byWallParam[1 + direction];
  const float hC = 4.0f * static_cast<float>(pc >> 4), hE = 4.0f * static_cast<float>(pe >> 4);
  const float wC = static_cast<float>(pc & 0x0F), wE = static_cast<float>(pe & 0x0F);
  const bool zWall = IsZAxis(direction);
  const Vec3D across = zWall ? Vec3D(1, 0, 0) : Vec3D(0, 0, 1);
  const u32 white = (alpha << 24) | kWhiteRgb, grey = (alpha << 24) | kGreyRgb;
  // Wall style 3 would name tiles past the atlas; it draws as style 2.
  const int style = std::min<int>(m_byWall >> 6, kStyles - 1);
  const bool firstPair = direction == 0 || direction == 1;
  const Vec2D* sideTile = Tile(2 * style + (firstPair ? 2 : 3));
  SvrLand* land = SvrLand::GetInst();

  for (float side : {-1.0f, 1.0f}) {
    const Vec3D c = centre + across * (side * wC), e = edge + across * (side * wE);
    CVtx3D* q = m_Extra;
    q[0].Set(c, zWall ? white : grey, Vec2D());
    q[1].Set(e, zWall ? white : grey, Vec2D());
    q[2].Set(c + Vec3D(0, hC, 0), zWall ? white : grey, Vec2D());
    q[3].Set(e + Vec3D(0, hE, 0), zWall ? white : grey, Vec2D());
    OrderForViewer(q, across * side);
    MapTile(q, sideTile, true);
    land->Render_Pre(q, 2, m_pWallTex);
  }
  CVtx3D* top = m_Extra;
  top[0].Set(centre + across * -wC + Vec3D(0, hC, 0), white, Vec2D());
  top[1].Set(centre + across * wC + Vec3D(0, hC, 0), white, Vec2D());
  top[2].Set(edge + across * -wE + Vec3D(0, hE, 0), white, Vec2D());
  top[3].Set(edge + across * wE + Vec3D(0, hE, 0), white, Vec2D());
  OrderForViewer(top, kUp);
  MapTile(top, Tile(firstPair ? 0 : 1), false);
  land->Render_Pre(top, 2, m_pWallTex);
}

void SmallLand::WallCaps(u32 alpha) {
  const int bits = m_byWall & 0x0F;
  const Vec3D centre = (m_Base[1].m_vPos + m_Base[2].m_vPos) * 0.5f;
  const float hC = 4.0f * static_cast<float>(m_byWallParam[0] >> 4);
  const float wC = static_cast<float>(m_byWallParam[0] & 0x0F);
  const u32 white = (alpha << 24) | kWhiteRgb, grey = (alpha << 24) | kGreyRgb;
  const Vec3D lift(0, hC, 0);
  SvrLand* land = SvrLand::GetInst();
  CVtx3D* q = m_Extra;

  if (bits == 1 || bits == 2 || bits == 4 || bits == 8) {
    const int direction = bits == 1 ? 0 : bits == 2 ? 1 : bits == 4 ? 2 : 3;
    const bool zWall = IsZAxis(direction);
    const Vec3D across = zWall ? Vec3D(1, 0, 0) : Vec3D(0, 0, 1);
    const u32 colour = zWall ? grey : white;
    const Vec3D a = centre - across * wC, b = centre + across * wC;
    q[0].Set(a, colour, Vec2D());
    q[1].Set(b, colour, Vec2D());
    q[2].Set(a + lift, colour, Vec2D());
    q[3].Set(b + lift, colour, Vec2D());
    OrderForViewer(q, kDirection[direction] * -1.0f);
    MapTile(q, Tile(2), true);
    land->Render_Pre(q, 2, m_pWallTex);
    return;
  }
  if (bits != 3 && bits != 5 && bits != 10 && bits != 12) return;
  // The corner between the two walls is open on the half-axes opposite them.
  const float openZ = (bits & 1) ? -1.0f : 1.0f;
  const float openX = (bits & 2) ? 1.0f : -1.0f;
  const Vec3D onZ = centre + Vec3D(0, 0, openZ * wC), onX = centre + Vec3D(openX * wC, 0, 0);
  q[0].Set(onZ, grey, Vec2D());
  q[1].Set(onX, white, Vec2D());
  q[2].Set(onZ + lift, grey, Vec2D());
  q[3].Set(onX + lift, white, Vec2D());
  OrderForViewer(q, Vec3D(openX, 0, openZ));
  MapTile(q, Tile(2), true);
  land->Render_Pre(q, 2, m_pWallTex);

  CVtx3D tri[3];
  tri[0].Set(centre + lift, white, Tile(0)[0]);
  tri[1].Set(onZ + lift, white, Tile(0)[1]);
  tri[2].Set(onX + lift, white, Tile(0)[2]);
  // Clockwise seen from above, like the ground.
  const Vec3D e1 = tri[1].m_vPos - tri[0].m_vPos, e2 = tri[2].m_vPos - tri[0].m_vPos;
  if (e1.x * e2.z - e1.z * e2.x > 0.0f) std::swap(tri[1].m_vPos, tri[2].m_vPos);
  land->Render_Pre(tri, 1, m_pWallTex);
}
