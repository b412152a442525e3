#pragma once
// One window of the 2D window layer: a frame of textured quads cut from a
// 256- or 128-pixel frame texture, a title, and its elements in creation
// order. The interface manager owns the windows, keeps the one ordered list
// that both draws them and finds the window a click goes to, and hands a
// click to the topmost shown window under it. A window drags by its title
// bar or as a whole and stays on the 800 x 600 screen; window 630 is the
// chat window, resized by dragging its top edge.
#include <memory>
#include <string>
#include <vector>

#include "DwfFormat.h"
#include "Dwarf_T.h"
#include "TolmTypes.h"
#include "Vtx3D.h"
#include "platform/win/window.h"

class Interface;
class RcTex;
namespace plat::app {
class Window;
}

namespace DwarfWFlag {
constexpr u16 kDragAnywhere = 1;
constexpr u16 kTitleNoDrag = 4;
constexpr u16 kHiddenAfterLoad = 8;
}  // namespace DwarfWFlag

// The creation record of Dwarf_W::Create.
struct _DwarfWDesc {
  plat::app::Window* pParent = nullptr;
  class Dwarf_W* pOwner = nullptr;
  Interface* pInterface = nullptr;
  RcTex* pTex = nullptr;  // frame texture of the group "Dwarf"; not owned
  u32 dwColor = 0xFFFFFFFF;
  u32 dwID = 0;
  u16 wWidth = 0, wHeight = 0, wTitleHeight = 0, wFlags = 0;
  char szText[Dwf::kNameBytes] = {};
};

class Dwarf_W {
 public:
  static constexpr u32 kChatWindow = 630;
  static constexpr u32 kChatBox = 639;        // the element that follows the chat window's height
  static constexpr u32 kFirstChatLine = 640;
  static constexpr u32 kChatLines = 40;       // 640 to 679
  static constexpr s32 kScreenWidth = 800;
  static constexpr s32 kScreenHeight = 600;
  // Frame edge tiles used at most per edge pair, whatever a file says.
  static constexpr u32 kMaxTilePairs = 64;

  Dwarf_W();
  virtual ~Dwarf_W();
  Dwarf_W(const Dwarf_W&) = delete;
  Dwarf_W& operator=(const Dwarf_W&) = delete;

  // param: a _DwarfWDesc. Always true. The window is placed by the next
  // Set_Pos or Set_Active(1).
  virtual bool Create(void* param);
  virtual void Destroy();
  // Dragging and frame placement; always true. Called by Render.
  virtual bool Update();
  virtual void Render();

  // The window's layout record (with its elements) and back.
  void Load(const Dwf::WindowRecord& record, plat::app::Window* parent, Dwarf_W* owner, Interface* manager);
  Dwf::WindowRecord Save() const;

  // 0 hide, 1 show (raised to the top of the draw order), 2 toggle; others nothing.
  void Set_Active(u8 mode);
  // Width and height both 0 keep the size; x and y both 0 keep the position.
  void Set_Pos(s32 x, s32 y, s32 width, s32 height);
  // Set_Pos with the whole window kept on the screen, as a drag keeps it.
  void MoveKeptOnScreen(s32 left, s32 top);
  // Replaces the frame picture (texture coordinates stay as they are).
  void Set_Tex(RcTex* texture);
  void Set_Text(const char* text);
  u32 Get_ID() const { return m_dwID; }

  void Add_Deco(void* param);
  // The element record where `file` stands (after its marker) as a new last
  // element, made as a layout load makes it. A record that the file ends
  // inside adds nothing and leaves `file` where it was: false.
  bool Load_Deco(Tolm::ByteCursor& file);
  Dwarf_T* Get_Deco(u32 id) const;
  void Delete_Deco(u32 id);

  // Mouse, with the point in this window's client coordinates.
  void OnLButtonDown(u32 flags, plat::win::Point point);
  void OnLButtonDblClk(u32 flags, plat::win::Point point);
  void OnRButtonDown(u32 flags, plat::win::Point point);
  void OnRButtonDblClk(u32 flags, plat::win::Point point) { OnRButtonDown(flags, point); }
  void OnLButtonUp(u32 flags, plat::win::Point point);

  // The screen rectangle that takes clicks.
  bool Contains(plat::win::Point screen) const;
  bool IsActive() const { return m_byActive != 0; }
  bool IsDragging() const { return m_byDragging != 0; }
  s32 GetLeft() const { return m_nLeft; }
  s32 GetTop() const { return m_nTop; }
  u16 GetWidth() const { return m_wWidth; }
  u16 GetHeight() const { return m_wHeight; }
  u16 GetFlags() const { return m_wFlags; }
  void SetFlags(u16 flags) { m_wFlags = flags; }
  u16 GetTX() const { return m_wTX; }
  u16 GetTY() const { return m_wTY; }
  const char* GetText() const { return m_szText; }
  RcTex* GetTex() const { return m_pTex; }
  // The frame picture's name as the layout gave it, also when it could not
  // be loaded (a save writes it back unchanged).
  const std::string& GetTexName() const { return m_strTexName; }
  Interface* GetInterface() const { return m_pInterface; }
  const std::vector<BVtx3D>& GetVertices() const { return m_Vtx; }
  const std::vector<std::unique_ptr<Dwarf_T>>& GetDecos() const { return m_Decos; }
  // The cursor in this window's client coordinates.
  plat::win::Point Cursor() const;

  // Edge tiles for a size: horizontal (top and bottom together) and vertical.
  static u16 TilesFor(u16 extent, u16 base);

 private:
  // 20 + 8 vertices per used tile pair, all at (0, 0) in `colour`, with the
  // frame texture's coordinates.
  void BuildFrame(u32 colour);
  void PlaceFrame();
  void DragStep();
  void DragChat(plat::win::Point cursor);
  void RebuildChatLines();
  unsigned PairsX() const;
  unsigned PairsY() const;

  plat::app::Window* m_pParent = nullptr;  // not owned
  Dwarf_W* m_pOwnerWnd = nullptr;          // kept, not used
  Interface* m_pInterface = nullptr;       // not owned
  std::vector<BVtx3D> m_Vtx;
  char m_szText[Dwf::kNameBytes] = {};
  u16 m_wFlags = 0;
  u16 m_wTitleHeight = 0;
  u16 m_wWidth = 0, m_wHeight = 0;
  u32 m_dwID = 0;
  u16 m_wTX = 0, m_wTY = 0;
  s32 m_nAnchorX = 0, m_nAnchorY = 0;
  s32 m_nLeft = 0, m_nTop = 0;
  RcTex* m_pTex = nullptr;  // not owned
  std::string m_strTexName;
  u8 m_byDragging = 0;
  u8 m_byActive = 1;
  std::vector<std::unique_ptr<Dwarf_T>> m_Decos;
};
