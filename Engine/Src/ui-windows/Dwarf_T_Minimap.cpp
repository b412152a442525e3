// The minimap element: four 128-pixel tiles of the level's map scrolled by
// texture coordinates around the point the camera looks at, the camera's
// arrow, the own character's facing wedge and up to five markers.
#include <cmath>

#include "Camera.h"
#include "ui-windows/DwarfShared.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "IInterface.h"
#include "Interface.h"
#include "Kernel.h"
#include "PsrIni.h"
#include "RcTex.h"
#include "StrHelpers.h"
#include "SvrEnv.h"

using plat::win::Point;

namespace {

constexpr unsigned kWedge = 16, kArrow = 19, kMarkers = 22;
constexpr float kQuarterTurn = 1.570795f;
constexpr float kWedgeHalfAngle = 2.5f;
constexpr float kCellUnits = 20.0f;
constexpr float kMarginPixels = 64.0f;
constexpr float kTile = static_cast<float>(Dwarf_T::kTilePixels);
constexpr u8 kMarkerCentre = 128;
constexpr const char* kLandDesc = "/Rc/LandDesc.ini";

constexpr u32 kWedgeColours[3] = {0x7F00FFFF, 0x0F00FFFF, 0x0F00FFFF};
constexpr u32 kArrowColours[3] = {0xFFFF0000, 0x0FFF0000, 0x0FFF0000};
constexpr u32 kNewMarkerColour = 0xFFFFFF00;

// Apex, right corner, left corner by marker type. Type 3's right corner is
// fully transparent, unlike every other type's.
constexpr u32 kMarkerColours[6][3] = {
    {0x7FFF0000, 0xFFFFAAAA, 0xFFFF0000}, {0x7F0000FF, 0xFFAAAAFF, 0xFF0000FF},
    {0x7FCCCC00, 0xFFFFFFAA, 0xFFCCCC00}, {0x7FCC00CC, 0x00FFAAFF, 0xFFCC00CC},
    {0x7F00FF00, 0xFFAAFFAA, 0xFF00FF00}, {0x7FFF7700, 0xFFFFAA77, 0xFFFF7700}};

u16 (*g_LandSizeSource)() = nullptr;

// Where the view of a centre point starts: its tile and the fractions into it.
struct TileSpot {
  s32 tx = 0, tz = 0;
  float fx = 0.0f, fz = 0.0f;
};

TileSpot SpotOf(const Vec2D& point, s32 zoom) {
  const s32 px = static_cast<s32>(point.x * 0.05f * static_cast<float>(zoom) + kMarginPixels);
  const s32 pz = static_cast<s32>(point.y * 0.05f * static_cast<float>(zoom) + kMarginPixels);
  TileSpot s;
  s.tx = px / Dwarf_T::kTilePixels;
  s.tz = pz / Dwarf_T::kTilePixels;
  s.fx = static_cast<float>(px - Dwarf_T::kTilePixels * s.tx) / kTile;
  s.fz = static_cast<float>(pz - Dwarf_T::kTilePixels * s.tz) / kTile;
  if (s.fx < 0.5f) --s.tx;
  if (s.fz < 0.5f) --s.tz;
  return s;
}

// The character's facing on the ground as a unit screen vector (x, z); false
// for a facing with no ground direction, which would normalise to no number.
bool FacingOnScreen(const Vec3D& d, float* sx, float* sz) {
  const float x = -d.x, z = d.z;
  const float length = std::sqrt(x * x + z * z);
  if (!(length > 1e-6f)) return false;
  *sx = x / length;
  *sz = z / length;
  return true;
}

void SetXY(BVtx3D& v, float x, float y) { v.m_vPos = Vec3D(x, y, DwarfShared::kDepth); }

}  // namespace

void Dwarf_T::SetLandSizeSource(u16 (*source)()) { g_LandSizeSource = source; }

s32 Dwarf_T::MinimapZoom() const { return m_nValue2 < 1 ? 1 : m_nValue2; }

void Dwarf_T::LoadMinimapTile(unsigned quad, s32 column, s32 row) {
  const long long index = static_cast<long long>(row) * m_nValue + column;
  // A column past the row would name the next row's first tile, and places
  // before the map name no file: such places show no picture.
  const bool onMap = column >= 0 && row >= 0 && column < m_nValue && index <= 0x7FFFFFFF;
  m_nTileIndex[quad] = onMap ? static_cast<s32>(index) : -1;
  if (!onMap) {
    m_pTiles[quad].reset();
    return;
  }
  if (m_pTiles[quad] == nullptr) m_pTiles[quad] = std::make_unique<RcTex>();
  // A tile that cannot be read shows nothing rather than the tile before it.
  if (!m_pTiles[quad]->Load(Tolm::MakeFS("%s%d.jpg", m_szText, static_cast<int>(index)))) m_pTiles[quad].reset();
}

void Dwarf_T::Set_Minimap(s32 level, s32 subLevel) {
  if (m_byKind != DecoKind::kMinimap || Kernel::GetFlag(0) == 0) return;
  int landType = 0, landSubType = 0;
  PsrIni levels;
  if (levels.Load(Tolm::GetLocaleIniName("LevelDesc", SvrEnv::GetInst()->m_nLang))) {
    const std::string section = Tolm::MakeFS("Level_%d_%d", level, subLevel);
    levels.GetValueInt(landType, section, "LandType");
    levels.GetValueInt(landSubType, section, "LandSubType");
  }
  std::string map;
  PsrIni lands;
  if (lands.Load(kLandDesc)) {
    const std::string section = Tolm::MakeFS("Land_%d_%d", landType, landSubType);
    lands.GetValueString(map, section, "M-Map");
    int value = 0;
    if (lands.GetValueInt(value, section, "M-Size")) m_nValue = value;
    if (lands.GetValueInt(value, section, "M-Zoom")) m_nValue2 = value;
  }
  Set_Text(map.c_str());
  if (map.empty()) {
    m_byState = 0;
    return;
  }
  m_byState = 1;
  if (m_Vtx.size() != kMinimapVertices) m_Vtx.assign(kMinimapVertices, BVtx3D(Vec3D(), DwarfShared::kRhw, m_dwColor, Vec2D()));
  // The tiles loaded now are those of the point (0, 0); a last position kept
  // from the level before would leave them in place wherever the view is.
  m_vLastMapPos.Set(0.0f, 0.0f);
  LoadMinimapTile(0, 0, 0);
  LoadMinimapTile(1, 1, 0);
  LoadMinimapTile(2, 0, 1);
  LoadMinimapTile(3, 1, 1);
  m_wLandSize = g_LandSizeSource != nullptr ? g_LandSizeSource() : 0;
  for (unsigned i = 0; i < 3; ++i) {
    m_Vtx[kWedge + i].m_dwColor = kWedgeColours[i];
    m_Vtx[kArrow + i].m_dwColor = kArrowColours[i];
  }
  for (unsigned v = kMarkers; v < kMinimapVertices; ++v) m_Vtx[v].m_dwColor = kNewMarkerColour;
}

void Dwarf_T::PlaceMinimapArrow(float cx, float cy) {
  BVtx3D* v = m_Vtx.data();
  SetXY(v[kWedge], cx, cy - 2.0f);
  const Vec3D centre = v[kWedge].m_vPos;
  if (const Camera* camera = Camera::GetInst()) {
    // A camera looking straight down leaves no ground direction: the arrow
    // folds into the centre.
    Vec3D d = camera->GetAt() - camera->GetPos();
    d.y = 0.0f;
    d.Normalize();
    const float ax = -d.x, az = d.z;
    SetXY(v[kArrow], cx + 20.0f * ax, cy + 20.0f * az - 2.0f);
    SetXY(v[kArrow + 1], cx + 10.0f * ax, cy + 10.0f * az - 2.0f);
    SetXY(v[kArrow + 2], cx + 10.0f * ax, cy + 10.0f * az - 2.0f);
    v[kArrow + 1].m_vPos.Rotate(centre, 0.0f, 0.0f, -kQuarterTurn);
    v[kArrow + 2].m_vPos.Rotate(centre, 0.0f, 0.0f, kQuarterTurn);
  }
  IInterface* host = Host();
  float fx = 0.0f, fz = 0.0f;
  if (host != nullptr && FacingOnScreen(host->GetMyCharDir(), &fx, &fz)) {
    SetXY(v[kWedge + 1], cx + 60.0f * fx, cy + 60.0f * fz - 2.0f);
    SetXY(v[kWedge + 2], cx + 60.0f * fx, cy + 60.0f * fz - 2.0f);
    v[kWedge + 1].m_vPos.Rotate(centre, 0.0f, 0.0f, -kWedgeHalfAngle);
    v[kWedge + 2].m_vPos.Rotate(centre, 0.0f, 0.0f, kWedgeHalfAngle);
  }
}

void Dwarf_T::PlaceMinimapMarkers(float cx, float cy) {
  const s32 zoom = MinimapZoom();
  // Map pixels a marker step of 6 world units covers: 20 / zoom in whole
  // units as the markers were tuned with, exact above zoom 20 (where the
  // whole-unit step would be 0).
  const float step = zoom <= 20 ? static_cast<float>(20 / zoom) : kCellUnits / static_cast<float>(zoom);
  for (unsigned i = 0; i < kMinimapMarkers; ++i) {
    const DecoAction& a = m_Action[i];
    if (a.byCount == 0 && a.byAction == 0) continue;
    const float ox = static_cast<float>((static_cast<int>(a.byCount) - kMarkerCentre) * 6) / step;
    const float oy = static_cast<float>((static_cast<int>(a.byAction) - kMarkerCentre) * 6) / step;
    BVtx3D* v = &m_Vtx[kMarkers + 3 * i];
    SetXY(v[0], cx - ox, cy - 2.0f + oy - 3.0f);
    SetXY(v[1], cx - ox + 3.0f, cy - 2.0f + oy + 3.0f);
    SetXY(v[2], cx - ox - 3.0f, cy - 2.0f + oy + 3.0f);
    if (a.byTarget < 6) {
      for (unsigned c = 0; c < 3; ++c) v[c].m_dwColor = kMarkerColours[a.byTarget][c];
    }
  }
}

void Dwarf_T::UpdateMinimap() {
  if (m_byState != 1 || m_Vtx.size() != kMinimapVertices) return;
  const Vec2D corner = ScreenCorner();
  const float cx = corner.x + static_cast<float>(m_nWidth / 2);
  const float cy = corner.y + static_cast<float>(m_nHeight / 2);
  PlaceMinimapArrow(cx, cy);
  PlaceMinimapMarkers(cx, cy);

  const Camera* camera = Camera::GetInst();
  if (camera == nullptr) return;
  const Vec3D at = camera->GetAt();
  const Vec2D point(at.x, at.z);
  const float landExtent = static_cast<float>(m_wLandSize) * kCellUnits;
  if (point.x < 0.0f || point.y < 0.0f || point.x > landExtent || point.y > landExtent) return;
  if (point.x == m_vLastMapPos.x && point.y == m_vLastMapPos.y) return;

  const s32 zoom = MinimapZoom();
  const TileSpot now = SpotOf(point, zoom);
  const TileSpot last = SpotOf(m_vLastMapPos, zoom);
  if (now.tx != last.tx || now.tz != last.tz) {
    LoadMinimapTile(0, now.tx, now.tz);
    LoadMinimapTile(1, now.tx + 1, now.tz);
    LoadMinimapTile(2, now.tx, now.tz + 1);
    LoadMinimapTile(3, now.tx + 1, now.tz + 1);
  }
  const float left = corner.x, top = corner.y;
  const float w = static_cast<float>(m_nWidth), h = static_cast<float>(m_nHeight);
  const float a = now.fx >= 0.5f ? now.fx - 0.5f : now.fx + 0.5f;
  const float b = now.fz >= 0.5f ? now.fz - 0.5f : now.fz + 0.5f;
  const float split = left + w * (1.0f - a);
  const float rowSplit = top + h * b;
  BVtx3D* v = m_Vtx.data();
  // A and C: the left tiles; B and D: the right. C and D: the upper row.
  DwarfShared::PlaceQuad(v + 0, left, rowSplit, split, top + h);
  DwarfShared::PlaceQuad(v + 4, split, rowSplit, left + w, top + h);
  DwarfShared::PlaceQuad(v + 8, left, top, split, rowSplit);
  DwarfShared::PlaceQuad(v + 12, split, top, left + w, rowSplit);
  DwarfShared::TexQuad(v + 0, a, 0.0f, 1.0f, 1.0f - b);
  DwarfShared::TexQuad(v + 4, 0.0f, 0.0f, a, 1.0f - b);
  DwarfShared::TexQuad(v + 8, a, 1.0f - b, 1.0f, 1.0f);
  DwarfShared::TexQuad(v + 12, 0.0f, 1.0f - b, a, 1.0f);
  m_vLastMapPos = point;
}

void Dwarf_T::RenderMinimap() {
  if (m_byState != 1 || m_Vtx.size() != kMinimapVertices) return;
  for (unsigned quad = 0; quad < 4; ++quad) {
    DwarfShared::Bind(m_pTiles[quad].get());
    DwarfShared::DrawStrip(&m_Vtx[quad * 4]);
  }
  DwarfShared::Bind(nullptr);
  DwarfShared::DrawTriangle(&m_Vtx[kWedge]);
  DwarfShared::DrawTriangle(&m_Vtx[kArrow]);
  for (unsigned i = 0; i < kMinimapMarkers; ++i) {
    if (m_Action[i].byCount == 0 && m_Action[i].byAction == 0) continue;
    DwarfShared::DrawTriangle(&m_Vtx[kMarkers + 3 * i]);
  }
}
