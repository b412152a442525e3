/*
 * Holds three tabs of six Roc entries, filled by AddEntry with clipped names, and shows them in
 * window 11000. SelectTab and SelectEntry set the tab and entry that Chosen reads, and RocValue
 * compares that entry's id with the current Roc to show a fare.
 */
#include "RocPanel.h"

#include <string_view>

#include "Dwarf_W.h"
#include "platform/sys/text.h"

namespace {

// The fares of a journey as the server charges them.
constexpr u32 kFareHome = 0;
constexpr u32 kFareNear = 100;
constexpr u32 kFareFar = 200;

}  // namespace

bool RocPanel::Create(void* desc) {
  ItfPanel::Create(desc);
  for (auto& tab : m_aEntries) {
    for (Entry& entry : tab) entry = Entry{};
  }
  m_dwTab = 0;
  m_dwEntry = 0;
  m_dwCurRoc = 0;
  return true;
}

void RocPanel::Open(uintptr_t) {
  if (Dwarf_W* window = Wnd(kWindow)) window->Set_Active(1);
  // The first entry and the first tab start on and the rest off, and the tab texts are blanked.
  for (u32 i = 0; i < kEntries; ++i) SetEvent(kFirstEntry + i, i == 0 ? 1 : 0);
  for (u32 i = 0; i < kTabs; ++i) {
    SetEvent(kFirstTab + i, i == 0 ? 1 : 0);
    SetEvent(kFirstTabText + i, 0);
    SetText(kFirstTabText + i, "");
  }
  SelectTab(kFirstTab);
  SelectEntry(kFirstEntry);
}

u32 RocPanel::TabOfKind(u32 kind) {
  switch (kind) {
    case 3: return 0;
    case 1: return 1;
    case 6: return 2;
    default: return kTabs;
  }
}

std::string RocPanel::ClipName(const char* name) {
  if (name == nullptr) return std::string();
  const std::string_view text(name);
  size_t end = 0;
  while (end < text.size()) {
    const size_t step = plat::sys::Cp949CharLength(text, end);
    // After 18 bytes a two-byte character (18 + 2 > 19) ends the name, and everything after it is
    // dropped.
    if (end + step > kNameBytes) break;
    end += step;
  }
  return std::string(text.substr(0, end));
}

// The Roc named last is where the player stands, whether or not the list
// takes it.
u32 RocPanel::AddEntry(u32 kind, u32 id, const char* name) {
  m_dwCurRoc = id;
  const u32 tab = TabOfKind(kind);
  if (tab >= kTabs) return 1;
  Entry* free = nullptr;
  for (Entry& entry : m_aEntries[tab]) {
    // The whole tab is scanned before the free entry is used, so an id listed after a gap is not
    // added twice.
    if (entry.bUsed && entry.dwId == id) return 0;
    if (!entry.bUsed && free == nullptr) free = &entry;
  }
  if (free == nullptr) return 0;
  free->bUsed = true;
  free->strName = ClipName(name);
  free->dwId = id;
  return 1;
}

void RocPanel::SelectTab(u32 element) {
  if (element < kFirstTab || element >= kFirstTab + kTabs) return;
  m_dwTab = element - kFirstTab;
  const Entry* entries = m_aEntries[m_dwTab];
  // A tab whose first entry is unused counts as empty, and every entry element is then blanked and
  // switched off.
  const bool empty = !entries[0].bUsed;
  for (u32 i = 0; i < kEntries; ++i) {
    SetText(kFirstEntry + i, empty || !entries[i].bUsed ? "" : entries[i].strName.c_str());
    if (empty) SetEvent(kFirstEntry + i, 0);
  }
}

void RocPanel::SelectEntry(u32 element) {
  if (element < kFirstEntry || element >= kFirstEntry + kEntries) return;
  // An unused entry keeps the previous choice and fare.
  if (!m_aEntries[m_dwTab][element - kFirstEntry].bUsed) return;
  m_dwEntry = element - kFirstEntry;
  SetNumber(kValue, static_cast<long>(RocValue()));
}

u32 RocPanel::GetChosenId() const { return Chosen().dwId; }

u32 RocPanel::RocValue() const {
  const u32 chosen = GetChosenId();
  // Example: current Roc 5 and chosen id 8 give 100; with no current Roc (0), a listed id gives
  // 200 and an unused entry (kNoId) gives 100.
  if (chosen == m_dwCurRoc) return kFareHome;
  const bool listed = chosen != kNoId;
  if (m_dwCurRoc != 0) return listed ? kFareNear : kFareFar;
  return listed ? kFareFar : kFareNear;
}

std::string RocPanel::GetEntryName(u32 tab, u32 i) const {
  if (tab >= kTabs || i >= kEntries || !m_aEntries[tab][i].bUsed) return std::string();
  return m_aEntries[tab][i].strName;
}
