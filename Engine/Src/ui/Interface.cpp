/*
 * Holds the windows of one screen layout: it loads them from a DWF file, saves them back, draws
 * them, and routes mouse clicks to them. m_Windows owns the windows in the order they were loaded.
 * m_Order lists indexes into m_Windows from bottom to top. Drawing walks m_Order forward, and hit
 * tests walk it backward. Any change to m_Windows must renumber m_Order to match. Create sets the
 * parent window and host that later loads and added windows attach to.
 */
#include "Interface.h"

#include <algorithm>

#include "ByteCursor.h"
#include "Kernel.h"
#include "ScopedEngineDir.h"
#include "StrHelpers.h"
#include "SvrD3D.h"
#include "platform/app/window.h"
#include "platform/sys/file.h"
#include "platform/win/input.h"

using plat::win::Point;

namespace {

constexpr unsigned kLogServer = 1;

// Messages go out only while kernel flag 0 is set; otherwise load failures are silent and only the
// return value tells.
void Report(const std::string& text) {
  if (Kernel::GetFlag(0) != 0) Kernel::Error(1, kLogServer, text.c_str());
}

}  // namespace

Interface::Interface() = default;

Interface::~Interface() { Destroy(); }

bool Interface::Create(plat::app::Window* parent, IInterface* host, u8 editMode) {
  // Create starts from an empty layout, so calling it twice drops every window from the first
  // call.
  Destroy();
  m_pParent = parent;
  m_pHost = host;
  m_byEditMode = editMode;
  return true;
}

void Interface::Destroy() {
  m_Windows.clear();
  m_Order.clear();
}

bool Interface::Load(const std::string& name) {
  if (name.empty()) return false;
  m_strName = name;
  Tolm::ParseUniqStr(name, m_strDir, m_strFile);
  std::vector<u8> bytes;
  bool read = false;
  // Kernel flag 0 splits the name into directory and file and reads inside that directory;
  // otherwise the whole name is used as a path.
  if (Kernel::GetFlag(0) != 0) {
    ScopedEngineDir dir;
    read = dir.Enter(m_strDir) && plat::sys::ReadWholeFile(m_strFile, &bytes);
  } else {
    read = plat::sys::ReadWholeFile(name, &bytes);
  }
  if (!read) {
    Report(Tolm::MakeFS("Can not find %s (Interface->Load)", name.c_str()));
    return false;
  }
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  Dwf::Layout layout;
  const Dwf::ReadResult result = Dwf::ReadLayout(in, &layout);
  switch (result.status) {
    case Dwf::ReadStatus::kBadHeader:
      Report(Tolm::MakeFS("%s isn't DWF format or version (Interface->Load)", name.c_str()));
      return false;
    case Dwf::ReadStatus::kBadCount:
      Report(Tolm::MakeFS("%s %s (Interface->Load)", name.c_str(), result.message.c_str()));
      return false;
    // A file that ends early still builds the windows it managed to read, but Load then returns
    // false.
    case Dwf::ReadStatus::kEndedEarly:
      Report(Tolm::MakeFS("%s %s (Interface->Load)", name.c_str(), result.message.c_str()));
      break;
    case Dwf::ReadStatus::kComplete:
      break;
  }
  FromLayout(layout);
  return result.status == Dwf::ReadStatus::kComplete;
}

void Interface::FromLayout(const Dwf::Layout& layout) {
  Destroy();
  for (const Dwf::WindowRecord& record : layout.windows) {
    // Windows past Dwf::kMaxWindows are dropped, and their indexes are then rejected as out of
    // range by the order loop below.
    if (m_Windows.size() >= Dwf::kMaxWindows) break;
    auto window = std::make_unique<Dwarf_W>();
    window->Load(record, m_pParent, nullptr, this);
    m_Windows.push_back(std::move(window));
  }
  for (u32 index : layout.order) {
    // Out-of-range and repeated indexes are skipped. For 3 windows and a stored order {2, 2, 5},
    // the list becomes {2}, and the loop below makes it {2, 0, 1}.
    if (index < m_Windows.size() && std::find(m_Order.begin(), m_Order.end(), index) == m_Order.end()) {
      m_Order.push_back(index);
    }
  }
  // Any window the order left out still gets a place, on top.
  for (u32 i = 0; i < m_Windows.size(); ++i) {
    if (std::find(m_Order.begin(), m_Order.end(), i) == m_Order.end()) m_Order.push_back(i);
  }
  Activate();
}

void Interface::Activate() {
  // Every window is hidden first, so the show pass below starts from a known state.
  for (const auto& window : m_Windows) window->Set_Active(0);
  // Showing raises, so showing each bottom window in turn ends in the order read.
  for (size_t n = 0; n < m_Order.size(); ++n) m_Windows[m_Order.front()]->Set_Active(1);
  for (const auto& window : m_Windows) {
    // Windows flagged kHiddenAfterLoad are hidden again after the show pass, but they keep their
    // place in m_Order.
    if ((window->GetFlags() & DwarfWFlag::kHiddenAfterLoad) != 0) window->Set_Active(0);
  }
}

Dwf::Layout Interface::ToLayout() const {
  Dwf::Layout layout;
  // The order is saved as it stands, so a window raised at run time is saved raised.
  layout.order = m_Order;
  for (const auto& window : m_Windows) layout.windows.push_back(window->Save());
  return layout;
}

bool Interface::Save(const std::string& name) const {
  std::vector<u8> bytes;
  Tolm::ByteCursor out(bytes);
  if (!Dwf::WriteLayout(out, ToLayout())) return false;
  return plat::sys::WriteWholeFile(name, bytes.data(), bytes.size());
}

void Interface::Render() {
  if (m_byActive == 0) return;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  using plat::gfx::RenderState;
  device->SetRenderState(RenderState::kZEnable, 0);
  device->SetRenderState(RenderState::kAlphaBlendEnable, 1);
  device->SetRenderState(RenderState::kAlphaTestEnable, 1);
  device->SetVertexFormat(BVtx3D::kFVF);
  device->SetTexture(nullptr);
  // A window's drawing may reorder the list (a drag raises nothing, but an
  // element's action can): walk a copy.
  const std::vector<u32> order = m_Order;
  for (u32 index : order) {
    if (index < m_Windows.size()) m_Windows[index]->Render();
  }
  device->SetRenderState(RenderState::kAlphaBlendEnable, 0);
  device->SetRenderState(RenderState::kAlphaTestEnable, 0);
  device->SetRenderState(RenderState::kZEnable, 1);
}

// Searches in load order rather than draw order, so with duplicate IDs the first window loaded
// wins.
Dwarf_W* Interface::Get_Wnd(u32 id) const {
  for (const auto& window : m_Windows) {
    if (window->Get_ID() == id) return window.get();
  }
  return nullptr;
}

Dwarf_T* Interface::Get_Deco(u32 id) const {
  for (const auto& window : m_Windows) {
    // Returns the first element with this ID from any window, searching windows in load order.
    if (Dwarf_T* element = window->Get_Deco(id)) return element;
  }
  return nullptr;
}

// Raises the window by moving its index to the end of m_Order. An unknown ID changes nothing.
void Interface::Set_Order(u32 id) {
  for (u32 i = 0; i < m_Windows.size(); ++i) {
    if (m_Windows[i]->Get_ID() != id) continue;
    auto it = std::find(m_Order.begin(), m_Order.end(), i);
    if (it != m_Order.end()) m_Order.erase(it);
    m_Order.push_back(i);
    return;
  }
}

bool Interface::Add_Wnd(void* param) {
  if (param == nullptr || m_Windows.size() >= Dwf::kMaxWindows) return false;
  // Works on a copy of the caller's description, so the caller's pInterface and pParent stay
  // untouched. A null pParent falls back to the interface's own parent.
  _DwarfWDesc desc = *static_cast<const _DwarfWDesc*>(param);
  desc.pInterface = this;
  if (desc.pParent == nullptr) desc.pParent = m_pParent;
  auto window = std::make_unique<Dwarf_W>();
  window->Create(&desc);
  const u32 id = window->Get_ID();
  // The new index is pushed before the window is stored, so it equals the window's position once
  // push_back runs.
  m_Order.push_back(static_cast<u32>(m_Windows.size()));
  m_Windows.push_back(std::move(window));
  Set_Order(id);
  m_Windows.back()->Set_Active(1);
  return true;
}

void Interface::Delete_Wnd(u32 id) {
  for (u32 i = 0; i < m_Windows.size(); ++i) {
    if (m_Windows[i]->Get_ID() != id) continue;
    // Erasing from m_Windows shifts every later window down one place, so the higher indexes in
    // m_Order are lowered to match. With order {3, 1, 0, 2}, deleting window 1 gives {3, 0, 2},
    // then {2, 0, 1}.
    m_Order.erase(std::remove(m_Order.begin(), m_Order.end(), i), m_Order.end());
    for (u32& index : m_Order) {
      if (index > i) --index;
    }
    m_Windows.erase(m_Windows.begin() + i);
    return;
  }
}

Point Interface::Cursor() const {
  const Point screen = plat::win::GetCursorPos();
  // Without an existing parent window, the point stays in screen coordinates.
  if (m_pParent == nullptr || !m_pParent->Exists()) return screen;
  return plat::win::ScreenToClient(m_pParent->Handle(), screen);
}

Dwarf_W* Interface::WindowAt(Point point) const {
  // Walks from the top of the order down, so the topmost active window under the point gets the
  // hit.
  for (auto it = m_Order.rbegin(); it != m_Order.rend(); ++it) {
    if (*it >= m_Windows.size()) continue;
    Dwarf_W* window = m_Windows[*it].get();
    if (window->IsActive() && window->Contains(point)) return window;
  }
  return nullptr;
}

namespace {
// Turns an interface point into window-local coordinates. For example, (120, 50) in a window at
// left 100 and top 40 becomes (20, 10).
Point InWindow(const Dwarf_W& window, Point p) { return Point{p.x - window.GetLeft(), p.y - window.GetTop()}; }
}  // namespace

bool Interface::OnLButtonDown(u32 flags, Point point) {
  if (m_byActive == 0) return false;
  Dwarf_W* window = WindowAt(point);
  if (window == nullptr) return false;
  window->OnLButtonDown(flags, InWindow(*window, point));
  return true;
}

bool Interface::OnLButtonDblClk(u32 flags, Point point) {
  if (m_byActive == 0) return false;
  Dwarf_W* window = WindowAt(point);
  if (window == nullptr) return false;
  window->OnLButtonDblClk(flags, InWindow(*window, point));
  return true;
}

bool Interface::OnLButtonUp(u32 flags, Point point) {
  // The window being dragged gets its release wherever it happens, as if it
  // had the mouse captured; otherwise the window under the point.
  Dwarf_W* window = nullptr;
  // If more than one window reports dragging, the last one in load order gets the release. It gets
  // it even while the interface is inactive.
  for (const auto& w : m_Windows) {
    if (w->IsDragging()) window = w.get();
  }
  if (window == nullptr && m_byActive != 0) window = WindowAt(point);
  if (window == nullptr) return false;
  window->OnLButtonUp(flags, InWindow(*window, point));
  return true;
}

bool Interface::OnRButtonDown(u32 flags, Point point) {
  if (m_byActive == 0) return false;
  Dwarf_W* window = WindowAt(point);
  if (window == nullptr) return false;
  window->OnRButtonDown(flags, InWindow(*window, point));
  return true;
}

bool Interface::OnRButtonDblClk(u32 flags, Point point) {
  if (m_byActive == 0) return false;
  Dwarf_W* window = WindowAt(point);
  if (window == nullptr) return false;
  window->OnRButtonDblClk(flags, InWindow(*window, point));
  return true;
}
