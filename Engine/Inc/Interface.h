#pragma once
// The window layer's manager: owns up to 100 windows loaded from a layout
// file or added by the game, keeps the one draw order that is also the order
// clicks are offered in (the last window is on top and is asked first),
// finds windows and elements by id, and draws the windows over the 3D view
// with a full-screen light overlay under them. The owning logic module hands
// it the mouse messages of its own window; a click that no shown window
// contains is the module's own.
//
// Loading "play.dwf" keeps a copy beside it as "backup.dwf", which stands in
// when the layout is missing or damaged; only a layout read whole, or the
// windows as they stand when the backup is no layout either, is ever written
// over the backup.
#include <memory>
#include <string>
#include <vector>

#include "DwfFormat.h"
#include "Dwarf_W.h"
#include "LightOverlay.h"
#include "TolmTypes.h"
#include "platform/win/window.h"

class IInterface;
class PsrIni;
namespace plat::app {
class Window;
}

class Interface {
 public:
  static constexpr const char* kTextureGroup = "Dwarf";
  static constexpr const char* kBackupFile = "backup.dwf";
  static constexpr const char* kPlayFile = "play.dwf";
  // Locale texts: the loading module's logic number, then the language.
  static constexpr const char* kLocaleFormat = "/Rc/Locale/DwarfDesc%d%d.ini";

  Interface();
  virtual ~Interface();
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  // Parent: the logic module's window (may be null in tools and tests).
  // Edit mode other than 0: every click is reported to the host. True.
  bool Create(plat::app::Window* parent, IInterface* host, u8 editMode);
  // Deletes every window and empties the texture group "Dwarf" (shared by
  // every manager: modules never hold two at once).
  void Destroy();

  // Replaces the windows with the layout file's, "backup.dwf" beside it
  // standing in for a missing or damaged file; with edit mode 0 the locale
  // table of the parent's logic and the language replaces texts. When neither
  // file is whole, the one that ends early gives what was read whole. When
  // neither is a layout the windows stay: with a "backup.dwf" there, loading
  // "play.dwf" writes them over it, and they are shown again as after a load;
  // without one nothing changes. A whole "play.dwf" (or its whole backup) is
  // copied to "backup.dwf". True when a whole file was read. Every problem is
  // reported through the kernel's log.
  bool Load(const std::string& name);
  // Writes the layout (aside first, then renamed over the file).
  bool Save(const std::string& name) const;
  // End of play: the contents that belong to one play go back to their
  // empty states, and the layout is saved where it was loaded from.
  bool SaveUser();
  // The layout as a record, and from one (windows made from scratch).
  Dwf::Layout ToLayout() const;
  void FromLayout(const Dwf::Layout& layout);

  void Render();
  void Update() {}

  // The light overlay (nothing in the game switches it on).
  void Set_Light(bool on) { m_Light.Set_Light(on); }
  void Set_Color(u32 colour) { m_Light.Set_Color(colour); }
  void Set_Density(u32 percent) { m_Light.Set_Density(percent); }
  void Set_Color_C(u32 colour) { m_Light.Set_Color_C(colour); }
  void Set_Color_B(u32 colour) { m_Light.Set_Color_B(colour); }
  void Set_Color_R(u32 colour) { m_Light.Set_Color_R(colour); }
  const LightOverlay& GetLight() const { return m_Light; }

  // While Load runs with edit mode 0: the locale text of a window or element
  // id, when the table has one that is not empty.
  bool LocaleText(u32 id, std::string* text) const;

  Dwarf_W* Get_Wnd(u32 id) const;
  Dwarf_T* Get_Deco(u32 id) const;
  // Moves the window with that id to the top of the draw order; shown
  // windows kept on top stay above it.
  void Set_Order(u32 id);
  // A window the player must answer (a message box): while it is shown it
  // stays above every other window, in the drawing and for clicks, so that
  // no window opened after it can hide it. Kept by id across loads.
  void KeepOnTop(u32 id);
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
  // After loading "play.dwf": the windows saved as "backup.dwf" beside it.
  void WriteBackup() const;
  // Shown windows kept on top go to the end of the draw order, in their order.
  void RaiseKeptWindows();
  void OpenLocale();
  // A file of the layout's directory as the platform reads it.
  std::string PathOf(const std::string& file) const;

  plat::app::Window* m_pParent = nullptr;  // not owned
  IInterface* m_pHost = nullptr;           // not owned
  std::string m_strName, m_strDir, m_strFile;
  u8 m_byEditMode = 0;
  u8 m_byClickTaken = 0;
  u8 m_byActive = 1;
  std::vector<std::unique_ptr<Dwarf_W>> m_Windows;
  std::vector<u32> m_Order;  // window indexes, drawn first to last
  std::vector<u32> m_KeptOnTop;  // window ids
  std::unique_ptr<PsrIni> m_pLocale;  // only while Load runs
  LightOverlay m_Light;
};
