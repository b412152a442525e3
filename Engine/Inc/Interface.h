#pragma once
// The window layer's manager: owns up to 100 windows loaded from a layout
// file or added by the game, keeps the one draw order that is also the order
// clicks are offered in (the last window is on top and is asked first),
// finds windows and elements by id, and draws the windows over the 3D view.
// The owning logic module hands it the mouse messages of its own window; a
// click that no shown window contains is the module's own.
#include <memory>
#include <string>
#include <vector>

#include "DwfFormat.h"
#include "Dwarf_W.h"
#include "TolmTypes.h"
#include "platform/win/window.h"

class IInterface;
namespace plat::app {
class Window;
}

class Interface {
 public:
  static constexpr const char* kTextureGroup = "Dwarf";

  Interface();
  virtual ~Interface();
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  // Parent: the logic module's window (may be null in tools and tests).
  // Edit mode other than 0: every click is reported to the host. True.
  bool Create(plat::app::Window* parent, IInterface* host, u8 editMode);
  // Deletes every window.
  void Destroy();

  // Replaces the windows with the layout file's. A file that is not a layout
  // or holds too many windows changes nothing; a file that ends early keeps
  // what was read whole. Every problem is reported through the kernel.
  bool Load(const std::string& name);
  // The layout as a record, and from one (windows made from scratch).
  bool Save(const std::string& name) const;
  Dwf::Layout ToLayout() const;
  void FromLayout(const Dwf::Layout& layout);

  void Render();
  void Update() {}

  Dwarf_W* Get_Wnd(u32 id) const;
  Dwarf_T* Get_Deco(u32 id) const;
  // Moves the window with that id to the top of the draw order.
  void Set_Order(u32 id);
  // param: a _DwarfWDesc; refused beyond 100 windows.
  bool Add_Wnd(void* param);
  void Delete_Wnd(u32 id);

  void SetActive(bool active) { m_byActive = active ? 1 : 0; }
  bool IsActive() const { return m_byActive != 0; }
  void SetBlocked(bool blocked) { m_byClickTaken = blocked ? 1 : 0; }
  bool IsBlocked() const { return m_byClickTaken != 0; }
  u8 GetEditMode() const { return m_byEditMode; }
  IInterface* GetHost() const { return m_pHost; }
  plat::app::Window* GetParent() const { return m_pParent; }

  // The mouse of the parent window, the point in its client coordinates.
  // Each answers whether a window took the message.
  bool OnLButtonDown(u32 flags, plat::win::Point point);
  bool OnLButtonDblClk(u32 flags, plat::win::Point point);
  bool OnLButtonUp(u32 flags, plat::win::Point point);
  bool OnRButtonDown(u32 flags, plat::win::Point point);
  bool OnRButtonDblClk(u32 flags, plat::win::Point point);
  // The topmost shown window containing the point, or null.
  Dwarf_W* WindowAt(plat::win::Point point) const;

  // The cursor in the parent's client coordinates (the screen's without a parent).
  plat::win::Point Cursor() const;

  size_t GetCount() const { return m_Windows.size(); }
  Dwarf_W* GetWindow(size_t index) const { return index < m_Windows.size() ? m_Windows[index].get() : nullptr; }
  const std::vector<u32>& GetOrder() const { return m_Order; }

 private:
  // Shows every window once in draw order, then hides those marked hidden-after-load.
  void Activate();

  plat::app::Window* m_pParent = nullptr;  // not owned
  IInterface* m_pHost = nullptr;           // not owned
  std::string m_strName, m_strDir, m_strFile;
  u8 m_byEditMode = 0;
  u8 m_byClickTaken = 0;
  u8 m_byActive = 1;
  std::vector<std::unique_ptr<Dwarf_W>> m_Windows;
  std::vector<u32> m_Order;  // window indexes, drawn first to last
};
