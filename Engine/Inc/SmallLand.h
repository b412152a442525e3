#pragma once
// One cell of the terrain server's window. Refilled from the grid whenever it
// is drawn, it keeps the four corner vertices of its ground quad as last
// drawn and answers from them: the pick test, the walkable height with its
// wall strips and slope limit, the surface height, ground decals and the light
// colour of a place. It draws its water, walls and see-through fade through
// the server's texture batches, and the editor's corner marks at once.
//
// Corner order of every quad: 0 at (x, z + size), 1 at (x + size, z + size),
// 2 at (x, z), 3 at (x + size, z); triangles (0, 1, 2) and (1, 3, 2).
#include <memory>

#include "GeoPlane3D.h"
#include "TolmTypes.h"
#include "Vec2D.h"
#include "Vec3D.h"
#include "Vtx3D.h"

class GeoLine3D;
class RcTex;

// The attributes of a place (SvrLand::Get_Data).
struct _Elf_Output {
  float step = 0.0f;    // in: step height of the walk test; 0 skips it
  float size = 0.0f;    // in: half size of the ground decal; 0 skips it
  float height = 0.0f;  // out: walkable height, -1 when blocked
  CVtx3D quad[4];       // out: decal positions
  u8 event1 = 0;
  u8 event2 = 0;
  u16 event3 = 0;
  u32 colour = 0;  // out: light colour of the nearest corner, 0xFFFFFFFF when blocked
};

struct _Elf_Event {
  u8 event1 = 0;
  u8 event2 = 0;
  u16 event3 = 0;
};

// A cell as the server fills it from the grid.
struct _Elf_Cell {
  float X = 0.0f, Z = 0.0f;  // the low corner, point (i, j)
  s16 h[4] = {};             // heights of (i, j+1), (i+1, j+1), (i, j), (i+1, j)
  u32 c[4] = {};             // their colours
  RcTex* pBaseTex = nullptr;
  u8 byBaseTile = 0;
  u8 byWall = 0;
  RcTex* pWallTex = nullptr;
  u8 byWallParam[5] = {};
};

class SmallLand {
 public:
  static constexpr int kCentre = 10;  // the cell's centre in whole units of a 20-unit cell
  static constexpr int kStyles = 3;   // wall styles with tiles in the atlas

  SmallLand();
  SmallLand(const SmallLand&) = delete;
  SmallLand& operator=(const SmallLand&) = delete;
  virtual ~SmallLand();

  void Set_Size(float x, float z);
  void Set_Water(unsigned int colour, float speed);

  void Render_Land(const _Elf_Cell* cell);
  Vec3D Get_Clash(GeoLine3D* line);
  float Get_NV(float x, float z, float step);
  float Get_NV_D(float x, float z);
  void Get_SD(float x, float z, CVtx3D* quad, float size);
  void Get_Data(float x, float z, _Elf_Output* out);
  void Render_Water();
  void Render_Wall(int k, int n);
  void Render_Select(bool m0, bool m1, bool m2, bool m3, unsigned char e);

  // Frame marks of the server.
  bool IsDrawn() const { return m_byDrawn != 0; }
  void ClearFrameMarks() {
    m_byDrawn = 0;
    m_byVisited = 0;
  }
  bool IsVisited() const { return m_byVisited != 0; }
  void SetVisited() { m_byVisited = 1; }
  void SetSeeThrough() { m_bySeeThrough = 1; }
  void ClearSeeThrough() { m_bySeeThrough = 0; }
  bool IsSeeThrough() const { return m_bySeeThrough != 0; }

  const CVtx3D* GetBase() const { return m_Base; }
  const CVtx3D* GetExtra() const { return m_Extra; }
  u8 GetWallFlags() const { return m_byWall; }
  u32 GetWaterColour() const { return m_dwWaterColour; }
  float GetWaterSpeed() const { return m_fWaterSpeed; }

 private:
  // The position within the cell (0 .. size) of a world point; false for
  // coordinates that are not finite.
  bool Local(float x, float z, float* fx, float* fz) const;
  // The ground's y at (x, z) on the triangle that holds the local point.
  float PlaneY(float x, float z, bool upper);
  bool WallBlocks(int ix, int iz) const;
  void DecalQuad(float x, float z, float y, float size, bool upper, CVtx3D* quad) const;
  void WallSides(int direction, u32 alpha);
  void WallCaps(u32 alpha);
  const Vec2D* Tile(int tile) const { return &m_UV[4 * tile]; }

  CVtx3D m_Base[4];
  CVtx3D m_Extra[4];
  Vec2D m_UV[32];
  std::unique_ptr<GeoPlane3D[]> m_pPlanes;
  float m_fSizeX = 20.0f, m_fSizeZ = 20.0f;
  u8 m_byDrawn = 0;
  u8 m_byVisited = 0;
  u8 m_bySeeThrough = 0;
  u32 m_dwFadeStart = 0;
  u8 m_byWall = 0;
  u8 m_byWallParam[5] = {};
  u32 m_dwWaterColour = 0x7F0000FFu;
  float m_fWaterSpeed = 4.0f;
  RcTex* m_pBaseTex = nullptr;
  RcTex* m_pWallTex = nullptr;
};
