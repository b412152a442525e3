/*
 * Windows are kept in m_Windows and drawn from m_Order, a list of indices into it from bottom to
 * top, which every add, delete, raise and load keeps in step. Load reads a DWF layout file, falls
 * back on a backup copy, rebuilds the windows from the chosen layout and shows them in the order
 * read; SaveUser clears the contents that belong to one play and writes the layout back. Render
 * draws m_Light and then each window bottom to top, and the mouse handlers find the topmost active
 * window under the point and pass it a point relative to that window. Windows named by KeepOnTop
 * are moved above the rest after each raise.
 */
#include "Interface.h"

#include <algorithm>

#include <optional>

#include "ByteCursor.h"
#include "Kernel.h"
#include "Logic.h"
#include "MgrRc.h"
#include "PsrIni.h"
#include "kernel/ScopedEngineDir.h"
#include "StrHelpers.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "platform/app/window.h"
#include "platform/sys/file.h"
#include "platform/win/input.h"

using plat::win::Point;

namespace {

// Kernel flag 0 tells whether the engine is up; logging, the texture group, the locale table and
// directory changes are used only then.
bool KernelUp() { return Kernel::GetFlag(0) != 0; }

void Report(const std::string& text) {
  if (KernelUp()) Kernel::Error(1, Kernel::kLogServer, text.c_str());
}

// What one layout file gave.
struct Candidate {
  // Set once the file was read at all; the status then says whether the layout inside was whole,
  // ended early or had a wrong header.
  bool found = false;
  Dwf::ReadResult result;
  Dwf::Layout layout;
  bool Whole() const { return found && result.status == Dwf::ReadStatus::kComplete; }
  bool Partial() const { return found && result.status == Dwf::ReadStatus::kEndedEarly; }
  bool BadHeader() const { return found && result.status == Dwf::ReadStatus::kBadHeader; }
};

void ReportNotALayout(const std::string& name) {
  Report(Tolm::MakeFS("%s isn't DWF format or version (Interface->Load)", name.c_str()));
}

// A file that is there but not whole, in the log under the name it was asked by.
void ReportDamage(const std::string& name, const Candidate& c) {
  // A file that is missing or whole is not reported.
  if (!c.found || c.Whole()) return;
  if (c.BadHeader()) {
    ReportNotALayout(name);
  } else {
    Report(Tolm::MakeFS("%s %s (Interface->Load)", name.c_str(), c.result.message.c_str()));
  }
}

// Neither file gave a layout: a wrong header is told once, under the name
// the layout was asked by; a file whose header passed tells what else was wrong.
void ReportRefused(const std::string& name, const Candidate& primary, const std::string& backupName,
                   const Candidate& backup) {
  // With the primary's header wrong and the backup ended early, the backup's damage is logged
  // under its own name and one "isn't DWF" line is logged under the asked name.
  if (!primary.BadHeader()) ReportDamage(name, primary);
  if (!backup.BadHeader()) ReportDamage(backupName, backup);
  if (primary.BadHeader() || backup.BadHeader()) ReportNotALayout(name);
}

Candidate ReadCandidate(const std::string& path) {
  Candidate c;
  std::vector<u8> bytes;
  // An unreadable file leaves `found` false, which every status test then treats as not there.
  if (!plat::sys::ReadWholeFile(path, &bytes)) return c;
  c.found = true;
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  c.result = Dwf::ReadLayout(in, &c.layout);
  return c;
}

// The elements whose contents belong to one play, and what ends it.
constexpr u32 kEventResets[] = {11, 21, 31, 51, 61, 71, 3011, 3012, 3013, 3014, 3015};
// Magic slots emptied by SaveUser before the layout is written.
constexpr u32 kMagicSlots[] = {771, 772, 773, 774, 911, 912, 913, 914, 915, 916};
// Item slots emptied the same way.
constexpr u32 kItemSlots[] = {811, 812, 813};
// The tab's picture and text elements, also reset before saving.
constexpr u32 kTabPicture = 91;
constexpr u32 kTabText = 92;

}  // namespace

Interface::Interface() = default;

Interface::~Interface() { Destroy(); }

bool Interface::Create(plat::app::Window* parent, IInterface* host, u8 editMode) {
  // Starts with no windows and no kept-on-top IDs; the texture group is left as it is.
  m_Windows.clear();
  m_Order.clear();
  m_pParent = parent;
  m_pHost = host;
  m_byEditMode = editMode;
  m_KeptOnTop.clear();
  return true;
}

void Interface::Destroy() {
  m_Windows.clear();
  m_Order.clear();
  // Removing and adding the group again empties the interface's textures without losing the group.
  if (KernelUp()) {
    MgrRc::GetInst()->RemoveGp(kTextureGroup);
    MgrRc::GetInst()->AddGp(kTextureGroup);
  }
}

void Interface::OpenLocale() {
  m_pLocale.reset();
  // The table is dropped first, so in edit mode or without the kernel no locale text is used.
  if (m_byEditMode != 0 || !KernelUp()) return;
  const auto* logic = dynamic_cast<const Logic*>(m_pParent);
  // A parent that is not a Logic reads as logic number 0.
  const int logicNumber = logic != nullptr ? logic->GetCur() : 0;
  // Logic numbers and languages are single digits, so the two numbers never run together.
  auto table = std::make_unique<PsrIni>();
  // The table is kept only if it loaded, so a missing file leaves m_pLocale null and LocaleText
  // false.
  if (table->Load(Tolm::MakeFS(kLocaleFormat, logicNumber, SvrEnv::GetInst()->m_nLang))) m_pLocale = std::move(table);
}

bool Interface::LocaleText(u32 id, std::string* text) const {
  // An empty value counts as no text, so the caller keeps what it had.
  if (m_pLocale == nullptr || text == nullptr) return false;
  std::string value;
  if (!m_pLocale->GetValueString(value, Tolm::MakeFS("Dwarf_%u", id), "TEXT") || value.empty()) return false;
  *text = value;
  return true;
}

std::string Interface::PathOf(const std::string& file) const {
  // With the kernel the layout's directory is the working directory.
  if (KernelUp() || m_strDir.empty() || m_strDir == ".") return file;
  // Directory "ui" and file "a.dwf" give "ui/a.dwf"; directory "/" gives "/a.dwf".
  return m_strDir == "/" ? "/" + file : m_strDir + "/" + file;
}

bool Interface::Load(const std::string& name) {
  OpenLocale();
  // The locale table is dropped on every return from Load, so windows see it only while they are
  // built.
  struct LocaleRelease {
    Interface* self;
    ~LocaleRelease() { self->m_pLocale.reset(); }
  } release{this};
  if (name.empty()) return false;
  m_strName = name;
  // The directory and file kept here are also what SaveUser and WriteBackup use later.
  Tolm::ParseUniqStr(name, m_strDir, m_strFile);
  std::optional<ScopedEngineDir> dir;
  if (KernelUp()) {
    dir.emplace();
    // With the kernel the layout's directory is entered for the rest of Load; a directory that
    // can't be entered stops the load before any file is read.
    if (!dir->Enter(m_strDir)) {
      Report(Tolm::MakeFS("Can not find %s (Interface->Load)", name.c_str()));
      return false;
    }
  }
  const Candidate primary = ReadCandidate(PathOf(m_strFile));
  Candidate backup;
  const Candidate* chosen = &primary;
  // The backup is read only when the primary is not whole.
  if (!primary.Whole()) {
    backup = ReadCandidate(PathOf(kBackupFile));
    // Built like PathOf's result so log lines name the backup as the directory holds it.
    const std::string backupName = m_strDir == "/" ? std::string("/") + kBackupFile : m_strDir + "/" + kBackupFile;
    if (backup.Whole()) {
      // A wrong header simply hands over to the backup; a header that passed
      // over contents the reader refused is told.
      if (!primary.BadHeader()) ReportDamage(name, primary);
      chosen = &backup;
    } else if (primary.Partial() || backup.Partial()) {
      ReportDamage(name, primary);
      ReportDamage(backupName, backup);
      chosen = primary.Partial() ? &primary : &backup;
    } else if (!backup.found) {
      // No copy to fall back on: nothing changes.
      if (primary.found) {
        ReportDamage(name, primary);
      } else {
        Report(Tolm::MakeFS("Can not find %s (Interface->Load)", name.c_str()));
      }
      return false;
    } else {
      // A backup that is no layout either holds nothing to keep: the windows
      // as they stand become the backup and are shown again.
      ReportRefused(name, primary, backupName, backup);
      // The windows on screen stay and, for the play file only, are written as the new backup.
      WriteBackup();
      Activate();
      return false;
    }
  }
  // Destroy empties the windows and the texture group before the new windows load their own.
  Destroy();
  FromLayout(chosen->layout);
  // A partial layout never replaces a backup that may be whole.
  if (chosen->Whole()) WriteBackup();
  return chosen->Whole();
}

void Interface::WriteBackup() const {
  // Only the play file keeps a backup.
  if (m_strFile == kPlayFile && !Save(PathOf(kBackupFile))) {
    Report(Tolm::MakeFS("can not write %s (Interface->Load)", kBackupFile));
  }
}

void Interface::FromLayout(const Dwf::Layout& layout) {
  m_Windows.clear();
  m_Order.clear();
  for (const Dwf::WindowRecord& record : layout.windows) {
    // Records past kMaxWindows are ignored.
    if (m_Windows.size() >= Dwf::kMaxWindows) break;
    auto window = std::make_unique<Dwarf_W>();
    window->Load(record, m_pParent, nullptr, this);
    m_Windows.push_back(std::move(window));
  }
  for (u32 index : layout.order) {
    // Indices out of range or already placed are dropped: with 3 windows, order {2, 2, 5, 0}
    // becomes {2, 0}, and the next loop adds 1 to give {2, 0, 1}.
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
  // All hidden first, so each show below raises exactly one window.
  for (const auto& window : m_Windows) window->Set_Active(0);
  // Showing raises, so showing each bottom window in turn ends in the order read.
  for (size_t n = 0; n < m_Order.size(); ++n) m_Windows[m_Order.front()]->Set_Active(1);
  for (const auto& window : m_Windows) {
    // Windows flagged to start hidden go after the ordering, so they keep their place for when
    // they are shown.
    if ((window->GetFlags() & DwarfWFlag::kHiddenAfterLoad) != 0) window->Set_Active(0);
  }
}

bool Interface::SaveUser() {
  // These contents belong to one play; they are cleared before the layout is written so they are
  // not saved with it.
  for (u32 id : kEventResets) {
    if (Dwarf_T* e = Get_Deco(id)) e->Set_Event(0);
  }
  if (Dwarf_T* e = Get_Deco(kTabPicture)) e->Set_Tex_Event(0, 0, 0);
  if (Dwarf_T* e = Get_Deco(kTabText)) e->Set_Text("");
  for (u32 id : kMagicSlots) {
    if (Dwarf_T* e = Get_Deco(id)) e->Clr_Magic();
  }
  for (u32 id : kItemSlots) {
    if (Dwarf_T* e = Get_Deco(id)) e->Clr_Item();
  }
  // With no layout loaded there is no file to write.
  if (m_strFile.empty()) return false;
  std::optional<ScopedEngineDir> dir;
  if (KernelUp()) {
    dir.emplace();
    if (!dir->Enter(m_strDir)) return false;
  }
  // Written over the layout itself, not the backup.
  if (Save(PathOf(m_strFile))) return true;
  Report(Tolm::MakeFS("can not write %s (Interface->SaveUser)", m_strName.c_str()));
  return false;
}

Dwf::Layout Interface::ToLayout() const {
  Dwf::Layout layout;
  // The order goes out as indices, which stay valid because windows are written in storage order.
  layout.order = m_Order;
  for (const auto& window : m_Windows) layout.windows.push_back(window->Save());
  return layout;
}

bool Interface::Save(const std::string& name) const {
  std::vector<u8> bytes;
  Tolm::ByteCursor out(bytes);
  // The layout is encoded in memory first; an encoding failure writes nothing.
  if (!Dwf::WriteLayout(out, ToLayout())) return false;
  // Written aside and renamed over the file: a failed write never leaves half a layout.
  return plat::sys::WriteWholeFile(name, bytes.data(), bytes.size());
}

void Interface::Render() {
  // While the interface is inactive nothing is drawn, not even the light overlay.
  if (m_byActive == 0) return;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  using plat::gfx::RenderState;
  // Depth testing off and alpha blending and testing on for the interface, then set back after the
  // windows.
  device->SetRenderState(RenderState::kZEnable, 0);
  device->SetRenderState(RenderState::kAlphaBlendEnable, 1);
  device->SetRenderState(RenderState::kAlphaTestEnable, 1);
  device->SetVertexFormat(BVtx3D::kFVF);
  // No texture is bound while the overlay's plain coloured fans draw.
  device->SetTexture(nullptr);
  m_Light.Render();
  // A window's drawing may reorder the list (a drag raises nothing, but an
  // element's action can): walk a copy.
  const std::vector<u32> order = m_Order;
  for (u32 index : order) {
    // Indices beyond the windows are skipped rather than drawn.
    if (index < m_Windows.size()) m_Windows[index]->Render();
  }
  device->SetRenderState(RenderState::kAlphaBlendEnable, 0);
  device->SetRenderState(RenderState::kAlphaTestEnable, 0);
  device->SetRenderState(RenderState::kZEnable, 1);
}

Dwarf_W* Interface::Get_Wnd(u32 id) const {
  for (const auto& window : m_Windows) {
    // The first window with the ID wins; a later one with the same ID is never found here.
    if (window->Get_ID() == id) return window.get();
  }
  return nullptr;
}

Dwarf_T* Interface::Get_Deco(u32 id) const {
  for (const auto& window : m_Windows) {
    // Searched in storage order, not drawing order.
    if (Dwarf_T* element = window->Get_Deco(id)) return element;
  }
  return nullptr;
}

void Interface::Set_Order(u32 id) {
  for (u32 i = 0; i < m_Windows.size(); ++i) {
    if (m_Windows[i]->Get_ID() != id) continue;
    // Moving an index to the end puts that window on top.
    auto it = std::find(m_Order.begin(), m_Order.end(), i);
    if (it != m_Order.end()) m_Order.erase(it);
    m_Order.push_back(i);
    // Any kept-on-top windows are then moved back above it.
    RaiseKeptWindows();
    return;
  }
}

void Interface::KeepOnTop(u32 id) {
  // An ID is listed once however often it is kept.
  if (std::find(m_KeptOnTop.begin(), m_KeptOnTop.end(), id) == m_KeptOnTop.end()) m_KeptOnTop.push_back(id);
  RaiseKeptWindows();
}

void Interface::RaiseKeptWindows() {
  if (m_KeptOnTop.empty()) return;
  const auto staysBelow = [this](u32 index) {
    if (index >= m_Windows.size()) return true;
    const Dwarf_W& window = *m_Windows[index];
    return !window.IsActive() ||
           std::find(m_KeptOnTop.begin(), m_KeptOnTop.end(), window.Get_ID()) == m_KeptOnTop.end();
  };
  // Stable, so each group keeps its order: with order {0, 1, 2} and window 1 kept and active, the
  // result is {0, 2, 1}.
  std::stable_partition(m_Order.begin(), m_Order.end(), staysBelow);
}

bool Interface::Add_Wnd(void* param) {
  // No window is added past kMaxWindows.
  if (param == nullptr || m_Windows.size() >= Dwf::kMaxWindows) return false;
  // The caller's description is copied, so filling in the interface and the default parent leaves
  // it untouched.
  _DwarfWDesc desc = *static_cast<const _DwarfWDesc*>(param);
  desc.pInterface = this;
  if (desc.pParent == nullptr) desc.pParent = m_pParent;
  auto window = std::make_unique<Dwarf_W>();
  window->Create(&desc);
  const u32 id = window->Get_ID();
  // The new index equals the current count, pushed before the window so the two lists agree.
  m_Order.push_back(static_cast<u32>(m_Windows.size()));
  m_Windows.push_back(std::move(window));
  Set_Order(id);
  // Shown last, after the raise.
  m_Windows.back()->Set_Active(1);
  return true;
}

void Interface::Delete_Wnd(u32 id) {
  for (u32 i = 0; i < m_Windows.size(); ++i) {
    if (m_Windows[i]->Get_ID() != id) continue;
    // Indices above the removed one shift down so each still names its window: removing index 1
    // from {2, 1, 0} gives {2, 0}, then {1, 0}.
    m_Order.erase(std::remove(m_Order.begin(), m_Order.end(), i), m_Order.end());
    for (u32& index : m_Order) {
      if (index > i) --index;
    }
    m_Windows.erase(m_Windows.begin() + i);
    return;
  }
}

Point Interface::Cursor() const {
  // Returns the point in the parent's client coordinates while the parent exists, otherwise in
  // screen coordinates.
  const Point screen = plat::win::GetCursorPos();
  if (m_pParent == nullptr || !m_pParent->Exists()) return screen;
  return plat::win::ScreenToClient(m_pParent->Handle(), screen);
}

Dwarf_W* Interface::WindowAt(Point point) const {
  // Walked from the top down, so the topmost active window containing the point gets it.
  for (auto it = m_Order.rbegin(); it != m_Order.rend(); ++it) {
    if (*it >= m_Windows.size()) continue;
    Dwarf_W* window = m_Windows[*it].get();
    if (window->IsActive() && window->Contains(point)) return window;
  }
  return nullptr;
}

namespace {
Point InWindow(const Dwarf_W& window, Point p) { return Point{p.x - window.GetLeft(), p.y - window.GetTop()}; }
}  // namespace

bool Interface::OnLButtonDown(u32 flags, Point point) {
  // False tells the caller the click was not taken.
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
  // If several windows report dragging, the last in storage order gets the release, even while the
  // interface is inactive.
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
