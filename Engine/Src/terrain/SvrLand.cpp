// The terrain server: its life, loading a land, the queries and the editing
// and item operations. The frame is drawn in SvrLandRender.cpp.
#include "SvrLand.h"

#include <cmath>

#include "EntDesc.h"
#include "GeoLine3D.h"
#include "GeoPlane3D.h"
#include "Kernel.h"
#include "MgrRc.h"
#include "PsrIni.h"
#include "QuadTree.h"
#include "RcElf.h"
#include "RcSilver.h"
#include "Rect.h"
#include "StrHelpers.h"

namespace {

// The single instance returned by GetInst.
SvrLand g_SvrLand;

// The Quadtree section is searched for keys Depth1 to Depth9.
constexpr unsigned kMaxQuadTreeKeys = 9;
// Defaults kept when the land's section lacks WaterColor or WaterSpeed.
constexpr u32 kDefaultWaterColour = 0x7F0000FFu;
constexpr float kDefaultWaterSpeed = 4.0f;

// The whole cells from the grid's origin to a coordinate, when the
// coordinate lies on the grid's cells (0 .. cells - 1).
bool CellIndex(float v, unsigned cells, int* out) {
  // Rejects NaN, infinities and negative coordinates; a grid of 0 cells accepts nothing.
  if (!std::isfinite(v) || v < 0.0f) return false;
  const float cell = std::floor(v / SvrLand::kCellSize);
  if (cell >= static_cast<float>(cells)) return false;
  *out = static_cast<int>(cell);
  return true;
}

}  // namespace

SvrLand* SvrLand::GetInst() { return &g_SvrLand; }

SvrLand::SvrLand() : m_pBatches(new Batch[kBatchCount]) { m_strName = "SvrLand"; }

SvrLand::~SvrLand() = default;

// Grid points per side; 0 when no land is loaded. Cells per side are one fewer.
unsigned SvrLand::N() const { return m_pHeader != nullptr ? m_pHeader->wN : 0; }

// Window cells are stored row-major. Returns null outside the window or before any window exists.
SmallLand* SvrLand::GetCell(int c, int r) {
  if (!m_pCells || c < 0 || r < 0 || c >= m_nNode || r >= m_nNode) return nullptr;
  return &m_pCells[static_cast<size_t>(r) * m_nNode + c];
}

void SvrLand::RemoveGroups(std::initializer_list<const char*> names, bool addAgain) {
  MgrRc* manager = MgrRc::GetInst();
  for (const char* name : names) {
    manager->RemoveGp(name);
    // When addAgain is set, each removed group is added back under the same name so later loads
    // have a group to use.
    if (addAgain) manager->AddGp(std::string(name));
  }
}

void SvrLand::NewWindow(int n, float cellSize) {
  m_nNode = n;
  // Replaces every cell, which drops their drawn state and invalidates earlier GetCell pointers.
  // The mark array holds one entry per cell corner, (n + 1) squared, zeroed.
  m_pCells.reset(new SmallLand[static_cast<size_t>(n) * n]);
  for (int k = 0; k < n * n; ++k) m_pCells[k].Set_Size(cellSize, cellSize);
  const size_t corners = static_cast<size_t>(n + 1) * (n + 1);
  m_pMarks.reset(new unsigned char[corners]());
}

void SvrLand::Reset() {
  RemoveGroups({RcGroupName::kBig, RcGroupName::kSmall, RcGroupName::kMap}, true);
  // The window keeps its size; cells are allocated only after Destroy or at first use.
  if (!m_pCells) NewWindow(m_nNode, kCellSize);
  // Relies on m_pMarks having been sized for the current m_nNode by NewWindow.
  std::fill(m_pMarks.get(), m_pMarks.get() + static_cast<size_t>(m_nNode + 1) * (m_nNode + 1), 0);
  m_Textures.fill(nullptr);
  m_pElf = nullptr;
  m_pSilver = nullptr;
  m_pHeader = nullptr;
  m_pPoints = nullptr;
  ClrFlag(kCreated);
}

void SvrLand::Destroy() {
  // Unlike Reset, the groups are not added back, and the map group stays.
  RemoveGroups({RcGroupName::kBig, RcGroupName::kSmall}, false);
  m_pCells.reset();
  m_pMarks.reset();
  m_pElf = nullptr;
  m_pSilver = nullptr;
  m_pHeader = nullptr;
  m_pPoints = nullptr;
  ClrFlag(kCreated);
  Kernel::Log("[SvrLand] destroyed.", false);
}

bool SvrLand::Create(void* param) {
  // The quadtree and state are reset before the null check, so a null param leaves the land empty
  // and returns false.
  QuadTree::GetInst()->Reset();
  Reset();
  if (param == nullptr) return false;
  return LoadLand(static_cast<const _EntDesc*>(param), true);
}

bool SvrLand::Load(void* desc) {
  ClrFlag(kCreated);
  if (desc == nullptr) return false;
  // Unlike Create, the big and small resource groups are kept; LoadLand refreshes only the map
  // group.
  return LoadLand(static_cast<const _EntDesc*>(desc), false);
}

bool SvrLand::Update(unsigned int, void*) { return IsActive(); }

void SvrLand::ReadWater(PsrIni* ini, const std::string& section) {
  float speed = kDefaultWaterSpeed;
  // The colour is read as int and reinterpreted as u32, so values with the high bit set survive
  // the round trip.
  int colour = static_cast<int>(kDefaultWaterColour);
  int node = m_nNode;
  if (ini != nullptr) {
    ini->GetValueFloat(speed, section, "WaterSpeed");
    ini->GetValueInt(colour, section, "WaterColor");
    ini->GetValueInt(node, section, "Node");
  }
  Set_Node(node);  // the land is not active yet: the window keeps its size
  Set_Water(static_cast<u32>(colour), speed);
}

u16 SvrLand::ChooseDepth(PsrIni* ini) const {
  unsigned depth = QuadTree::kDeepestLevel;
  // The first DepthN key whose threshold exceeds N() sets the depth; missing keys are skipped. For
  // example, with Depth1=64, Depth2=128 and N=100, the depth is 2. With no match the deepest level
  // is used.
  for (unsigned d = 1; ini != nullptr && d <= kMaxQuadTreeKeys; ++d) {
    int threshold = 0;
    if (!ini->GetValueInt(threshold, "Quadtree", Tolm::MakeFS("Depth%u", d))) continue;
    if (static_cast<long>(N()) < threshold) {
      depth = d;
      break;
    }
  }
  // Clamps a depth from the loop that exceeds what the quadtree supports.
  if (depth > QuadTree::kDeepestLevel) {
    Kernel::WarningError(
        Tolm::MakeFS("[SvrLand] quadtree depth %u kept at %u", depth, unsigned{QuadTree::kDeepestLevel}).c_str());
    depth = QuadTree::kDeepestLevel;
  }
  return static_cast<u16>(depth);
}

void SvrLand::RebuildQuadTree(u16 depth) {
  QuadTree* tree = QuadTree::GetInst();
  tree->Reset();
  _QuadTreeDesc desc;
  desc.wMaxDepth = depth;
  // The tree covers the whole grid, 0 to N * kCellSize on both axes.
  const float extent = static_cast<float>(N()) * kCellSize;
  desc.rcArea = Tolm::Rect(0.0f, extent, extent, 0.0f);
  tree->Create(&desc);
}

bool SvrLand::LoadLand(const _EntDesc* desc, bool creating) {
  ClrFlag(kCreated);
  m_pElf = nullptr;
  m_pSilver = nullptr;
  m_pHeader = nullptr;
  m_pPoints = nullptr;
  QuadTree::GetInst()->Reset();
  // Create already cleared the map group through Reset.
  if (!creating) RemoveGroups({RcGroupName::kMap}, true);

  const int type = static_cast<int>(desc->Type), subtype = static_cast<int>(desc->SubType);
  // For example, Type 2 and SubType 5 read section "Land_2_5".
  const std::string section = Tolm::MakeFS("Land_%d_%d", type, subtype);
  PsrIni* ini = desc->pDesc;
  std::string elfName;
  m_strDesc.clear();
  if (ini != nullptr) {
    ini->GetValueString(elfName, section, "ELF");
    ini->GetValueString(m_strDesc, section, "DESC");
  }
  if (m_strDesc.empty()) m_strDesc = kDefaultDesc;
  // A load with no ELF name succeeds with no land; Create still tries the lookup.
  if (elfName.empty() && !creating) return true;

  MgrRc* manager = MgrRc::GetInst();
  m_pElf = dynamic_cast<RcElf*>(manager->GetRc(RcGroupName::kMap, elfName, RcType::kElf));
  if (m_pElf == nullptr || m_pElf->GetHeader() == nullptr) {
    m_pElf = nullptr;
    // Failures are logged but still return true; only kCreated tells success.
    Kernel::CriticalError(Tolm::MakeFS("can't read LAND_%d_%d ELF = %s", type, subtype, elfName.c_str()).c_str());
    return true;
  }
  m_pHeader = m_pElf->GetHeader();
  m_pPoints = m_pElf->GetPoints();
  // Copies exactly m_Textures.size() pointers from the ELF.
  std::copy(m_pElf->GetTextures(), m_pElf->GetTextures() + m_Textures.size(), m_Textures.begin());
  m_wType = static_cast<u16>(type);
  m_wSubType = static_cast<u16>(subtype);
  ReadWater(ini, section);
  m_wDepth = ChooseDepth(ini);
  RebuildQuadTree(m_wDepth);

  // The object layer adds the land's entities to the quadtree built above.
  std::string silverName;
  if (ini != nullptr) ini->GetValueString(silverName, section, "SILVER");
  m_pSilver = dynamic_cast<RcSilver*>(manager->GetRc(RcGroupName::kMap, silverName, RcType::kSilver));
  if (m_pSilver == nullptr) {
    Kernel::CriticalError(Tolm::MakeFS("can't read LAND_%d_%d SILVER = %s", type, subtype, silverName.c_str()).c_str());
    return true;
  }
  if (creating) Kernel::Log("[SvrLand] created.", false);
  SetFlag(kCreated);
  return true;
}

void SvrLand::Set_Node(int n) {
  if (!IsActive() || n == m_nNode || n < 1 || n > kMaxNode) return;
  // A header cell size of 0 falls back to kCellSize.
  const float size = m_pHeader->byCellSize != 0 ? static_cast<float>(m_pHeader->byCellSize) : kCellSize;
  NewWindow(n, size);
}

void SvrLand::Set_Water(unsigned int colour, float speed) {
  if (!m_pCells) return;
  for (int k = 0; k < m_nNode * m_nNode; ++k) m_pCells[k].Set_Water(colour, speed);
}

bool SvrLand::GridCell(int c, int r, int* i, int* j) const {
  if (c < 0 || r < 0 || c >= m_nNode || r >= m_nNode) return false;
  const long gi = static_cast<long>(m_nOriginX) + c, gj = static_cast<long>(m_nOriginZ) + r;
  // A cell uses points i and i + 1, so with N points the last cell index is N - 2. For example, N
  // = 5 gives cells 0..3.
  const long last = static_cast<long>(N()) - 2;
  if (gi < 0 || gj < 0 || gi > last || gj > last) return false;
  *i = static_cast<int>(gi);
  *j = static_cast<int>(gj);
  return true;
}

bool SvrLand::WindowCellOf(float x, float z, int* k) const {
  if (!std::isfinite(x) || !std::isfinite(z)) return false;
  // Each axis bounded on its own: a point beside the window is outside it,
  // never in a cell of the neighbouring row.
  const double c = std::floor(static_cast<double>(x) * 0.05 - m_nOriginX);
  const double r = std::floor(static_cast<double>(z) * 0.05 - m_nOriginZ);
  if (c < 0.0 || r < 0.0 || c >= m_nNode || r >= m_nNode) return false;
  // A window cell off the grid holds no ground, only what it last drew.
  int i = 0, j = 0;
  if (!GridCell(static_cast<int>(c), static_cast<int>(r), &i, &j)) return false;
  *k = static_cast<int>(r) * m_nNode + static_cast<int>(c);
  return true;
}

int SvrLand::Get_Crush(GeoLine3D* line, Vec3D* point, int* cell) {
  if (!IsActive() || line == nullptr) return 0;
  // Hits at or below -1000 never win.
  float best = -1000.0f;
  Vec3D bestHit;
  int bestCell = -1;
  // Rows and columns start at 1, so window row 0 and column 0 are never tested.
  for (int r = 1; r < m_nNode; ++r) {
    for (int c = 1; c < m_nNode; ++c) {
      int i = 0, j = 0;
      if (!GridCell(c, r, &i, &j)) continue;
      const Vec3D hit = m_pCells[r * m_nNode + c].Get_Clash(line);
      // A zero-vector hit is Get_Clash's miss value.
      if (hit == Vec3D()) continue;
      // The highest hit wins; the cell index returned is r * m_nNode + c.
      if (hit.y > best) {
        best = hit.y;
        bestHit = hit;
        bestCell = r * m_nNode + c;
      }
    }
  }
  if (bestCell < 0) {
    if (cell != nullptr) *cell = -1;
    return 0;
  }
  if (cell != nullptr) *cell = bestCell;
  if (point != nullptr) *point = bestHit;
  return 1;
}

float SvrLand::Get_NV(float x, float z, float step) {
  if (!IsActive()) return 0.0f;
  int k = 0;
  // -1 marks a point off the window as not walkable, matching the cell's own refusals.
  if (!WindowCellOf(x, z, &k)) return -1.0f;
  return m_pCells[k].Get_NV(x, z, step);
}

// Works from the ELF's points, not the window cells, so any point on the grid answers; 0 for
// off-grid or inactive.
float SvrLand::Get_Y(float x, float z) {
  if (!IsActive()) return 0.0f;
  const unsigned n = N();
  int i = 0, j = 0;
  if (!CellIndex(x, n - 1, &i) || !CellIndex(z, n - 1, &j)) return 0.0f;
  auto height = [this, n](int pi, int pj) {
    return static_cast<float>(m_pPoints[static_cast<size_t>(pj) * n + static_cast<size_t>(pi)].sHeight);
  };
  // fx and fz are offsets inside cell (i, j); the fz > fx diagonal split matches SmallLand's
  // strip.
  const float fx = x - kCellSize * static_cast<float>(i), fz = z - kCellSize * static_cast<float>(j);
  const Vec3D p0(0, height(i, j + 1), kCellSize), p1(kCellSize, height(i + 1, j + 1), kCellSize);
  const Vec3D p2(0, height(i, j), 0), p3(kCellSize, height(i + 1, j), 0);
  GeoPlane3D plane;
  if (fz > fx) {
    plane.Set(p0, p1, p2);
  } else {
    plane.Set(p1, p2, p3);
  }
  Vec3D at(fx, 0.0f, fz);
  return plane.Solve(&at, 1) ? at.y : 0.0f;
}

bool SvrLand::CentrePoint(size_t* index) const {
  const long n = N();
  // The window's middle cell is m_nNode / 2 from the origin. For example, a window of 9 gives 4.
  const long i = static_cast<long>(m_nOriginX) + m_nNode / 2, j = static_cast<long>(m_nOriginZ) + m_nNode / 2;
  // Bounds are checked against N points, since this indexes a point, not a cell.
  if (i < 0 || j < 0 || i >= n || j >= n) return false;
  *index = static_cast<size_t>(j * n + i);
  return true;
}

bool SvrLand::Get_Data(float x, float z, _Elf_Output* out) {
  if (!IsActive() || out == nullptr) return false;
  int k = 0;
  if (!WindowCellOf(x, z, &k)) return false;
  m_pCells[k].Get_Data(x, z, out);
  // The events of the place the camera looks at (the player's, as the camera
  // follows the player); none when that lies off the grid.
  size_t centre = 0;
  if (CentrePoint(&centre)) {
    out->event1 = m_pPoints[centre].byEvent1;
    out->event2 = m_pPoints[centre].byEvent2;
    out->event3 = m_pPoints[centre].wEvent;
  } else {
    out->event1 = out->event2 = 0;
    out->event3 = 0;
  }
  return true;
}

bool SvrLand::Get_Event(_Elf_Event* out) {
  size_t centre = 0;
  if (!IsActive() || out == nullptr || !CentrePoint(&centre)) return false;
  out->event1 = m_pPoints[centre].byEvent1;
  out->event2 = m_pPoints[centre].byEvent2;
  out->event3 = m_pPoints[centre].wEvent;
  return true;
}

// ---- Editing

void SvrLand::Resize(int n, int m) {
  if (!IsActive()) return;
  ClrFlag(kCreated);
  // The ELF may replace its data, so the header and point pointers are fetched again.
  m_pElf->Resize(n, m);
  m_pHeader = m_pElf->GetHeader();
  m_pPoints = m_pElf->GetPoints();
  // The quadtree is rebuilt at the deepest level, not the depth chosen at load time.
  RebuildQuadTree(QuadTree::kDeepestLevel);
  // Refreshes the objects without adding them to the emptied quadtree.
  if (m_pSilver != nullptr) m_pSilver->MoveAll(0.0f, 0.0f);
  SetFlag(kCreated);
}

void SvrLand::Newsize(int n, int m) {
  if (!IsActive()) return;
  ClrFlag(kCreated);
  m_pElf->Newsize(n, m);
  m_pHeader = m_pElf->GetHeader();
  m_pPoints = m_pElf->GetPoints();
  // Unlike Resize, textures are copied again and every object is deleted.
  std::copy(m_pElf->GetTextures(), m_pElf->GetTextures() + m_Textures.size(), m_Textures.begin());
  RebuildQuadTree(QuadTree::kDeepestLevel);
  if (m_pSilver != nullptr) m_pSilver->DeleteAll(RcSilver::kAll);
  SetFlag(kCreated);
}

void SvrLand::Import(FILE* file) {
  // Does nothing when the land is not active.
  if (IsActive()) m_pElf->Import(file);
}

void SvrLand::Export(FILE* file) {
  if (IsActive()) m_pElf->Export(file);
}

void SvrLand::MoveAll(float dx, float dz) {
  if (!IsActive()) return;
  m_pElf->MoveAll(dx, dz);
  // Objects move with the ground so they keep their place on it.
  if (m_pSilver != nullptr) m_pSilver->MoveAll(dx, dz);
}

// ---- Ground items: kept (and owned while listed) by the object layer. A
// land without one refuses them and the caller keeps its item.

bool SvrLand::AddItem(EntBase* item) {
  // A null item or no object layer returns false.
  if (m_pSilver == nullptr || item == nullptr) return false;
  m_pSilver->Insert(RcSilver::kItem, item);
  return true;
}

bool SvrLand::RemoveItem(EntBase* item) {
  if (m_pSilver == nullptr) return false;
  // Returns true whenever an object layer exists, whatever Delete finds.
  m_pSilver->Delete(item);
  return true;
}

EntBase* SvrLand::RemoveItem(unsigned short a, unsigned short b, float x, float z) {
  // Null when there is no object layer.
  return m_pSilver != nullptr ? m_pSilver->DeleteItem(a, b, x, z) : nullptr;
}

EntBase* SvrLand::RemoveItem(unsigned int id) { return m_pSilver != nullptr ? m_pSilver->DeleteItem(id) : nullptr; }

void SvrLand::ClrItem() {
  // Does nothing without an object layer.
  if (m_pSilver != nullptr) m_pSilver->ClrItem();
}
