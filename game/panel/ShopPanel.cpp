/*
 * Runs a shop window, with the shop's items in an owned list shown twenty at a time beside a
 * BagPanel that holds the character's carried bags and money. Open fills the bag and records the
 * shop id, AddItem appends items, Recolour tints those the money cannot pay for, and Select marks
 * one slot in either range. Buy and Sell send the marked slot's index and clear the ready flag,
 * which blocks both until SetReady.
 */
#include "ShopPanel.h"

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "EntItem.h"
#include "ItemSlots.h"
#include "PanelIds.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"

using item_slots::ItemIn;
using item_slots::kNormalColour;
using item_slots::kSelectedColour;

ShopPanel::ShopPanel() = default;
ShopPanel::~ShopPanel() = default;

bool ShopPanel::Create(void* desc) {
  Interface* itf = desc != nullptr ? static_cast<_PanelDesc*>(desc)->pInterface : nullptr;
  _BagPanelDesc bag;
  bag.pInterface = itf;
  bag.dwFirstBagSlot = kFirstBagSlot;
  bag.dwLastBagSlot = kLastBagSlot;
  // The shop's bag copy has no equipment slots, so both ends are 0.
  bag.dwFirstEquipSlot = bag.dwLastEquipSlot = 0;
  bag.dwFirstBagTab = kFirstBagTab;
  bag.dwLastBagTab = kLastBagTab;
  bag.dwMoney = kMoney;
  m_Bag.Create(&bag);
  ItfPanel::Create(itf);
  Clear();
  m_bReady = 1;
  m_bOpen = 0;
  return true;
}

void ShopPanel::Destroy() { Clear(); }

void ShopPanel::Reset() { Clear(); }

void ShopPanel::Open(uintptr_t value) {
  if (IsOpen()) return;
  const auto* context = reinterpret_cast<const _PanelOpen*>(value);
  EntChar* character = context != nullptr ? context->pMyChar : nullptr;
  if (character != nullptr) {
    CharEquip& equip = character->GetEquip();
    for (u8 bag = 1; bag <= kCarriedBags; ++bag) {
      // Bags already placed in the copy are kept, so reopening does not place them again.
      if (!m_Bag.HasBag(bag)) m_Bag.PlaceItem(equip.GetBag(bag));
    }
    if (equip.GetBag(1) != nullptr) m_Bag.ShowBag(1, character);
    m_Bag.SetMoney(character->GetStatus().GetMoney());
  }
  if (Dwarf_W* window = Wnd(kWindow)) window->Set_Active(1);
  // The shop id travels as the pointer value of pValue, and no context gives 0.
  m_dwShopId = context != nullptr ? static_cast<u32>(reinterpret_cast<uintptr_t>(context->pValue)) : 0;
  m_dwPage = 0;
  m_bOpen = 1;
  Recolour();
}

void ShopPanel::Close() {
  Clear();
  m_bOpen = 0;
}

void ShopPanel::Clear() {
  // Every element of the page, not one per item: a list longer than a page
  // has no element past the last slot.
  for (u32 id = kFirstShopSlot; id <= kLastShopSlot; ++id) {
    if (Dwarf_T* deco = Deco(id)) deco->Clr_Item();
  }
  m_lstItems.clear();
}

void ShopPanel::AddItem(std::unique_ptr<EntItem> item) {
  if (item == nullptr) return;
  const size_t index = m_lstItems.size();
  EntItem* kept = item.get();
  m_lstItems.push_back(std::move(item));
  // Only an item that lands on the shown page gets an element: on page 0 the 21st item (index 20)
  // is kept in the list but not shown.
  if (index >= FirstOnPage() && index < FirstOnPage() + kPageItems) {
    if (Dwarf_T* deco = Deco(kFirstShopSlot + static_cast<u32>(index - FirstOnPage()))) deco->Set_ItemCmcl(kept);
  }
  Recolour();
}

EntItem* ShopPanel::GetItem(u32 index) const {
  if (index >= kPageItems) return nullptr;
  const size_t at = FirstOnPage() + index;
  return at < m_lstItems.size() ? m_lstItems[at].get() : nullptr;
}

void ShopPanel::Recolour() const {
  const u32 money = m_Bag.GetMoney();
  for (u32 i = 0; i < kPageItems; ++i) {
    EntItem* item = GetItem(i);
    Dwarf_T* deco = Deco(kFirstShopSlot + i);
    // Slots without an item keep their colour.
    if (item == nullptr || deco == nullptr) continue;
    deco->Set_Color(money < item->GetPrice() ? item_slots::kUnaffordableColour : kNormalColour);
  }
}

void ShopPanel::Select(u32 element) const {
  if (!panel_ids::Within(element, kFirstShopSlot, kLastShopSlot) &&
      !panel_ids::Within(element, kFirstBagSlot, kLastBagSlot)) {
    return;
  }
  Dwarf_T* clicked = Deco(element);
  // The colour is read before the loop below resets the selections, so clicking the selected slot
  // deselects it and a tinted or empty slot is not selected.
  const bool wasNormal = clicked != nullptr && clicked->GetColor() == kNormalColour;
  for (const auto& [first, last] : {std::pair{kFirstBagSlot, kLastBagSlot}, std::pair{kFirstShopSlot, kLastShopSlot}}) {
    for (u32 id = first; id <= last; ++id) {
      Dwarf_T* deco = Deco(id);
      if (deco != nullptr && deco->GetColor() == kSelectedColour) deco->Set_Color(kNormalColour);
    }
  }
  if (wasNormal && ItemIn(clicked) != nullptr) clicked->Set_Color(kSelectedColour);
}

int ShopPanel::SelectedIndex(u32 first, u32 last) const {
  for (u32 id = first; id <= last; ++id) {
    const Dwarf_T* deco = Deco(id);
    if (deco != nullptr && deco->GetColor() == kSelectedColour) {
      // The first selected slot decides the answer, and an empty one gives -1 without looking
      // further.
      return ItemIn(deco) != nullptr ? static_cast<int>(id - first) : -1;
    }
  }
  return -1;
}

void ShopPanel::Buy() {
  if (!IsReady()) return;
  const int index = SelectedIndex(kFirstShopSlot, kLastShopSlot);
  if (index < 0) return;
  m_bReady = 0;
  // The index is the slot's position on the shown page, 0 to 19.
  SendTradeBuyShopItem(static_cast<u16>(m_dwShopId), static_cast<u8>(index));
}

void ShopPanel::Sell() {
  if (!IsReady()) return;
  const int index = SelectedIndex(kFirstBagSlot, kLastBagSlot);
  if (index < 0) return;
  m_bReady = 0;
  // The bag on show, which is where the selected slot's item is.
  SendTradeSellShopItem(static_cast<u8>(m_Bag.GetCurBag()), static_cast<u8>(index));
}

void ShopPanel::ClearColours() const {
  for (const auto& [first, last] : {std::pair{kFirstShopSlot, kLastShopSlot}, std::pair{kFirstBagSlot, kLastBagSlot}}) {
    for (u32 id = first; id <= last; ++id) {
      // Unaffordable tints are reset too, and only Recolour sets them again.
      if (Dwarf_T* deco = Deco(id)) deco->Set_Color(kNormalColour);
    }
  }
}
