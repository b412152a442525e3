#pragma once
// One element of a window of the 2D window layer: a picture, a button, a
// gauge, a text, a tooltip, an item slot, a number, a minimap or a magic
// slot. Its window owns it, draws it in passes by kind and hands it every
// click; the element tests the point itself and reports to the game through
// the interface manager's host (IInterface).
#include <memory>
#include <string>
#include <vector>

#include "DwfFormat.h"
#include "ISlotItem.h"
#include "TolmTypes.h"
#include "Vec2D.h"
#include "Vtx3D.h"
#include "platform/win/window.h"

class Dwarf_W;
class RcTex;

namespace DecoKind {
constexpr u8 kNone = 0;
constexpr u8 kImage = 1;
constexpr u8 kButton = 2;
constexpr u8 kPushButton = 3;
constexpr u8 kCheckButton = 4;
constexpr u8 kTextButton = 5;
constexpr u8 kHGage = 6;
constexpr u8 kVGage = 7;
constexpr u8 kText = 8;
constexpr u8 kTooltip = 9;
constexpr u8 kItemSlot = 10;
constexpr u8 kTextToggle = 11;
constexpr u8 kNumber = 12;
constexpr u8 kMinimap = 16;
constexpr u8 kMagic = 17;
}  // namespace DecoKind

namespace DecoState {
constexpr u8 kNormal = 0;
constexpr u8 kOn = 1;       // pressed or switched on
constexpr u8 kOver = 2;     // under the cursor
constexpr u8 kDisabled = 3;
constexpr u8 kOverOn = 4;   // under the cursor while on
}  // namespace DecoState

// The creation record of Dwarf_T::Create.
struct _DwarfTDesc {
  Dwarf_W* pOwner = nullptr;
  u32 dwColor = 0xFF000000;
  s32 nX = 0, nY = 0, nWidth = 0, nHeight = 0;
  u32 dwID = 0;
  RcTex* pTex = nullptr;  // of the group "Dwarf"; not owned
  u8 byKind = DecoKind::kNone;
};

class Dwarf_T {
 public:
  static constexpr size_t kTextBytes = 240;
  static constexpr const char* kDigitTexture = "/Rc/Interface/minimap.tga";
  static constexpr u32 kWhite = 0xFFFFFFFF;

  Dwarf_T();
  virtual ~Dwarf_T();
  Dwarf_T(const Dwarf_T&) = delete;
  Dwarf_T& operator=(const Dwarf_T&) = delete;

  // param: a _DwarfTDesc. Always true.
  virtual bool Create(void* param);
  virtual void Destroy();
  // The per-frame update of the element's kind (hover, positions, texts).
  virtual bool Update();
  // Updates and draws when `kind` is the element's own kind.
  virtual void Render(u8 kind);
  // Points in the owner window's client coordinates; edges count as inside.
  // Press: false outside. Release: true only for a disabled push or text button.
  virtual bool OnLButtonDown(u32 flags, plat::win::Point point);
  virtual bool OnRButtonDown(u32 flags, plat::win::Point point);
  virtual bool OnLButtonUp(u32 flags, plat::win::Point point);

  // The element's layout record and back. Load rebuilds the vertices by kind
  // and keeps only the text's first line; the texture comes from the group "Dwarf".
  void Load(const Dwf::ElementRecord& record, Dwarf_W* owner);
  Dwf::ElementRecord Save() const;

  // "|" separates lines; at most 239 bytes are kept.
  void Set_Text(const char* text);
  void Set_Color(u32 colour);
  void Set_Event(u8 state);
  // "None" or empty: no texture.
  void Set_Tex(const std::string& name);
  void Set_Tex_Event(s32 x, s32 y, u8 state);
  void Set_Gage(s32 value, s32 max);
  void Set_Number(s32 value);
  void Set_Pos(s32 x, s32 y);
  void Set_Item(ISlotItem* item);
  // A shop slot: price line above the name; null shows the current item again.
  void Set_ItemCmcl(ISlotItem* item);
  void Del_Item();
  void Clr_Item();
  // The item shown; null once its owner has deleted it.
  ISlotItem* Get_Item() const { return m_Item.Get(); }
  // param: an _EntDesc (EntDesc.h); its SubType is lowered by one when not 0.
  void Set_Magic(void* param);
  void Clr_Magic();
  u32 Get_Magic() const { return static_cast<u32>(m_nValue); }
  void Update_Tex();
  u32 Get_ID() const { return m_dwID; }

  // Minimap (kind 16): the map of a level from the level table and
  // "/Rc/LandDesc.ini" (M-Map tile base name, M-Size tiles a row, M-Zoom map
  // pixels a land cell); a land without a map hides the element. Tiles are
  // "<M-Map><index>.jpg", 128 x 128, row 0 at the bottom of the map.
  void Set_Minimap(s32 level, s32 subLevel);
  // Where minimaps learn the side of the current terrain in cells (null: 0,
  // so no point lies inside the land and the tiles stay where they are).
  static void SetLandSizeSource(u16 (*source)());
  static constexpr unsigned kMinimapVertices = 37;
  static constexpr unsigned kMinimapMarkers = 5;
  static constexpr s32 kTilePixels = 128;
  RcTex* GetMinimapTile(unsigned quad) const { return quad < 4 ? m_pTiles[quad].get() : nullptr; }
  s32 GetMinimapTileIndex(unsigned quad) const { return quad < 4 ? m_nTileIndex[quad] : -1; }
  u16 GetLandSize() const { return m_wLandSize; }

  // Read access for the window layer, the cursor and tests.
  u8 GetKind() const { return m_byKind; }
  u8 GetState() const { return m_byState; }
  s32 GetX() const { return m_nX; }
  s32 GetY() const { return m_nY; }
  s32 GetWidth() const { return m_nWidth; }
  s32 GetHeight() const { return m_nHeight; }
  u32 GetColor() const { return m_dwColor; }
  RcTex* GetTex() const { return m_pTex; }
  // The picture's name as the layout or the game gave it, also when it could
  // not be loaded (a save writes it back unchanged).
  const std::string& GetTexName() const { return m_strTexName; }
  float GetU(unsigned state) const { return m_fU[state % Dwf::kStates]; }
  float GetV(unsigned state) const { return m_fV[state % Dwf::kStates]; }
  float GetGage() const { return m_fGage; }
  s32 GetNumber() const { return m_nValue; }
  u32 GetFlag(unsigned i) const { return m_dwFlag[i % 4]; }
  void SetFlag(unsigned i, u32 value) { m_dwFlag[i % 4] = value; }
  DecoAction& Action(unsigned i) { return m_Action[i % Dwf::kActions]; }
  const char* GetText() const { return m_szText; }
  const std::vector<BVtx3D>& GetVertices() const { return m_Vtx; }
  Dwarf_W* GetOwner() const { return m_pOwner; }
  void SetHeight(s32 height) { m_nHeight = height; }

 private:
  // The action entries whose condition matches this press or release, in order.
  void RunActions(bool release);
  void ApplyToWindow(class Dwarf_W& target, u8 action) const;
  void ApplyToElement(Dwarf_T& target, u8 action) const;

  // Vertices and textures by kind, as Create and Load make them.
  void BuildVertices(RcTex* texture);
  // The element's picture and the name a save writes for it.
  void SetTexture(RcTex* texture, const std::string& name);
  void SetQuad(float left, float top, float right, float bottom);
  void SetQuadTex(float u0, float v0, float u1, float v1);
  void SetVertexColor(u32 colour);
  void DrawQuad() const;
  // The owner window's left and top on the screen.
  plat::win::Point Origin() const;
  // A point of the owner window's client area, and the element's top left
  // corner, on the screen: stored offsets of any size add without overflow.
  Vec2D OnScreen(plat::win::Point p) const;
  Vec2D ScreenCorner() const;
  // The cursor in the owner window's client coordinates, and the two hit tests.
  plat::win::Point Cursor() const;
  bool Contains(plat::win::Point p) const;
  bool StrictlyContains(plat::win::Point p) const;
  void Hover(bool inside);
  bool HostEditMode() const;
  class IInterface* Host() const;

  void UpdateText();
  void UpdateTooltip();
  void UpdateItemSlot();
  void UpdateNumber();
  void UpdateMagic();
  void RenderMagic();
  void UpdateMinimap();
  void RenderMinimap();
  // The zoom the minimap computes with (a stored zoom below 1 counts as 1).
  s32 MinimapZoom() const;
  void LoadMinimapTile(unsigned quad, s32 column, s32 row);
  void PlaceMinimapArrow(float cx, float cy);
  void PlaceMinimapMarkers(float cx, float cy);
  // The delay rule of tooltips: true when the tip may show now.
  bool TipDue(bool inside);
  void DrawDigit(unsigned digit, float left, float top, float size);

  Dwarf_W* m_pOwner = nullptr;  // not owned
  std::vector<BVtx3D> m_Vtx;
  u8 m_byKind = DecoKind::kNone;
  s32 m_nWidth = 0, m_nHeight = 0, m_nX = 0, m_nY = 0;
  u32 m_dwID = 0;
  u32 m_dwColor = 0xFF000000;
  RcTex* m_pTex = nullptr;  // of the group "Dwarf"; not owned
  std::string m_strTexName;
  u8 m_byState = DecoState::kNormal;
  float m_fU[Dwf::kStates] = {};
  float m_fV[Dwf::kStates] = {};
  u32 m_dwFlag[4] = {};
  DecoAction m_Action[Dwf::kActions];
  char m_szText[kTextBytes] = {};
  float m_fGage = 1.0f;
  RcTex* m_pDigits = nullptr;  // the digit atlas of item slots and numbers; not owned
  s32 m_nValue = 0;             // number; magic id
  s32 m_nValue2 = 0;            // magic slot: which of the two passes draws the icon
  SlotItemRef m_Item;           // not owned (Del_Item deletes it)
  // Run-time state kept out of the action entries, so that a save writes the
  // layout and not the moment it was saved in.
  bool m_bItemPhase = false;    // item slot: the second pass of the frame is next
  bool m_bTipArmed = true;      // tooltip delay: the cursor came in since it was out
  u32 m_dwTipEntered = 0;
  // Minimap: the four tiles (owned, free-standing), their indices, the land
  // side and the centre point at the last update that moved the view.
  std::unique_ptr<RcTex> m_pTiles[4];
  s32 m_nTileIndex[4] = {-1, -1, -1, -1};
  u16 m_wLandSize = 0;
  Vec2D m_vLastMapPos;
};
