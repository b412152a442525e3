#pragma once
// Server 12: the terrain. Holds the current land (its height grid, RcElf) and
// a square window of n x n cells (SmallLand) that follows the camera's
// look-at point and is refilled from the grid every frame. Draws ground,
// water, walls and the see-through fade between camera and player, and
// answers the game's questions about the ground: height, walkability with a
// step height, the ground point under a pick line, a place's attributes.
//
// World: the ground lies in the XZ plane, y up; grid point (i, j) stands at
// (20 i, height, 20 j) and has index j N + i. While no land is active every
// query answers 0, 0.0, false or null and nothing is drawn.
#include <array>
#include <memory>
#include <string>

#include "ElfFormat.h"
#include "SmallLand.h"
#include "SvrBase.h"
#include "TolmTypes.h"
#include "Vec3D.h"
#include "Vtx3D.h"

class EntBase;
class GeoLine3D;
class PsrIni;
class RcElf;
class RcSilver;
class RcTex;
struct _EntDesc;

class SvrLand : public SvrBase {
 public:
  static constexpr int kDefaultNode = 28;
  static constexpr int kMaxNode = 64;
  static constexpr float kCellSize = 20.0f;
  static constexpr int kBatchCount = 20;
  static constexpr int kBatchTriangles = 100;
  static constexpr int kBatchFlushAbove = 96;
  static constexpr const char* kDefaultDesc = "/Rc/Land/Default.ini";

  static SvrLand* GetInst();

  SvrLand();
  ~SvrLand() override;

  bool CheckName(const std::string&) const override { return false; }
  // Null (the kernel's registration): Reset, false. An _EntDesc: loads the land.
  bool Create(void* param) override;
  void Destroy() override;
  void Reset() override;
  void MsgOut(const char*) override {}
  using SvrBase::Render;
  using SvrBase::Update;
  // True while a land is active.
  virtual bool Update(unsigned int, void*);
  virtual void Render(unsigned int);

  // desc: an _EntDesc naming the land (Type, SubType) and the INI holding its
  // sections. False for null; true otherwise, the land active only when it
  // has a grid.
  bool Load(void* desc);

  bool IsActive() const { return GetFlag(kCreated) != 0; }
  u16 Get_Depth() const { return m_wDepth; }
  u16 Get_Type() const { return m_wType; }
  u16 Get_SubType() const { return m_wSubType; }
  int GetNode() const { return m_nNode; }
  const std::string& GetDesc() const { return m_strDesc; }
  int GetOriginX() const { return m_nOriginX; }
  int GetOriginZ() const { return m_nOriginZ; }
  SmallLand* GetCell(int c, int r);
  RcElf* GetElf() const { return m_pElf; }
  RcSilver* GetSilver() const { return m_pSilver; }

  void Set_Node(int n);
  void Set_Water(unsigned int colour, float speed);

  // The highest drawn ground point under the line: 1 with point and window
  // cell index, else 0 and cell -1 (inactive: 0, nothing touched).
  int Get_Crush(GeoLine3D* line, Vec3D* point, int* cell);
  // Walkable height with the step height, or -1 (blocked, outside the window).
  float Get_NV(float x, float z, float step);
  // The grid's height; 0 outside the grid.
  float Get_Y(float x, float z);
  bool Get_Data(float x, float z, _Elf_Output* out);
  bool Get_Event(_Elf_Event* out);

  // Drawing steps (public for the terrain tool).
  void Render_Fill(int c, int r);
  void Render_Alpha();
  void Render_Line(int c0, int r0, int c1, int r1);
  void Render_Debug(int solid, int walls, int select);
  void Render_Pre(const CVtx3D* vertices, unsigned char count, RcTex* tex);
  void Render_Now(unsigned char = 0);

  // Editing (terrain tool).
  void Resize(int n, int m);
  void Newsize(int n, int m);
  void Import(FILE* file);
  void Export(FILE* file);
  void MoveAll(float dx, float dz);
  unsigned char* GetMarks() { return m_pMarks.get(); }

  // Ground items live in the land's object layer; without one they are refused.
  bool AddItem(EntBase* item);
  bool RemoveItem(EntBase* item);
  EntBase* RemoveItem(unsigned short a, unsigned short b, float x, float z);
  EntBase* RemoveItem(unsigned int id);
  void ClrItem();

  // Public for the minimap: the grid's header (null while inactive).
  _Elf_Header* m_pHeader = nullptr;

 private:
  struct Batch {
    CVtx3D vertices[3 * kBatchTriangles];
    u8 triangles = 0;
    RcTex* tex = nullptr;
  };

  bool LoadLand(const _EntDesc* desc, bool creating);
  void ReadWater(PsrIni* ini, const std::string& section);
  u16 ChooseDepth(PsrIni* ini) const;
  void RebuildQuadTree(u16 depth);
  void NewWindow(int n, float cellSize);
  void PlaceWindow();
  bool GridCell(int c, int r, int* i, int* j) const;
  void FillCell(int c, int r, int i, int j);
  // The window cell holding a world point; false outside the window.
  bool WindowCellOf(float x, float z, int* k) const;
  bool CentrePoint(size_t* index) const;
  void DrawBatch(Batch& batch);
  void RemoveGroups(std::initializer_list<const char*> names, bool addAgain);
  unsigned N() const;

  _Elf_Point* m_pPoints = nullptr;
  std::unique_ptr<SmallLand[]> m_pCells;
  int m_nNode = kDefaultNode;
  std::array<RcTex*, Tolm::elf::kTextureCount> m_Textures{};
  RcElf* m_pElf = nullptr;  // owned by the "Map" group
  RcSilver* m_pSilver = nullptr;  // owned by the "Map" group
  std::string m_strDesc;
  int m_nOriginX = 0, m_nOriginZ = 0;
  Vec3D m_vCameraPos;
  u16 m_wDepth = 0;
  u16 m_wType = 0, m_wSubType = 0;
  std::unique_ptr<unsigned char[]> m_pMarks;
  std::unique_ptr<Batch[]> m_pBatches;
};
