/*
 * Holds the bank's 80 items in owning slots and mirrors only the 40 of the current page onto the
 * elements from 12121. Slot s appears in element kFirstElement + s - 40 * page, and only when
 * OnPage puts s on that page. So SetItem and ClearItem touch an element just for visible slots,
 * while ShowPage repaints all 40 from the slots.
 */
#include "BankPanel.h"

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "EntItem.h"

BankPanel::BankPanel() = default;
BankPanel::~BankPanel() = default;

bool BankPanel::Create(void* desc) {
  ItfPanel::Create(desc);
  // Each play starts with an empty bank that has not been asked for yet.
  ClearPageElements();
  for (auto& item : m_vItems) item.reset();
  m_dwMoney = 0;
  m_bListRequested = 0;
  m_bOpen = 0;
  m_byPage = 0;
  // The starting page follows the first page tab: a tab in state 0 selects page 1, and a missing
  // tab or any other state leaves page 0.
  if (const Dwarf_T* tab = Deco(kFirstPageTab); tab != nullptr && tab->GetState() == 0) m_byPage = 1;
  return true;
}

void BankPanel::ClearPageElements() const {
  for (u32 k = 0; k < kPageSlots; ++k) {
    if (Dwarf_T* deco = Deco(kFirstElement + k)) deco->Clr_Item();
  }
}

void BankPanel::Reset() { ClearPageElements(); }

void BankPanel::Open(uintptr_t) {
  m_bOpen = 1;
  if (Dwarf_W* window = Wnd(kWindow)) window->Set_Active(1);
}

void BankPanel::Close() { m_bOpen = 0; }

// Page 1 covers slots 40 to 79, so slot 55 is on it and shows in element 12136.
bool BankPanel::OnPage(u32 slot) const { return slot >= kPageSlots * m_byPage && slot < kPageSlots * (m_byPage + 1u); }

void BankPanel::ShowPage(u32 page) {
  // Two pages: anything else would show places that do not exist.
  if (page >= kSlots / kPageSlots) return;
  ClearPageElements();
  m_byPage = static_cast<u8>(page);
  for (u32 k = 0; k < kPageSlots; ++k) {
    EntItem* item = m_vItems[kPageSlots * page + k].get();
    if (item == nullptr) continue;
    if (Dwarf_T* deco = Deco(kFirstElement + k)) deco->Set_Item(item);
  }
}

EntItem* BankPanel::SetItem(std::unique_ptr<EntItem>& item, u32 slot) {
  if (item == nullptr || slot >= kSlots || m_vItems[slot] != nullptr) return nullptr;
  m_vItems[slot] = std::move(item);
  EntItem* kept = m_vItems[slot].get();
  if (OnPage(slot)) {
    if (Dwarf_T* deco = Deco(kFirstElement + slot - kPageSlots * m_byPage)) deco->Set_Item(kept);
  }
  return kept;
}

std::unique_ptr<EntItem> BankPanel::ClearItem(u32 slot) {
  if (slot >= kSlots) return nullptr;
  if (OnPage(slot)) {
    if (Dwarf_T* deco = Deco(kFirstElement + slot - kPageSlots * m_byPage)) deco->Clr_Item();
  }
  return std::move(m_vItems[slot]);
}

EntItem* BankPanel::GetItem(u32 slot) const { return slot < kSlots ? m_vItems[slot].get() : nullptr; }

void BankPanel::SetMoney(u32 n) {
  m_dwMoney = n;
  SetNumber(kMoney, n);
}
