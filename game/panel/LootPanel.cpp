/*
 * Holds the loot as owned items in kSlots slots, mirrored onto the elements from kFirstElement.
 * SetItem stamps each item with its slot index. IndexOf searches by item kind and number, and
 * RemoveItem and FindElement use that search rather than the pointer, so of two alike items the
 * first slot answers.
 */
#include "LootPanel.h"

#include "Dwarf_T.h"
#include "EntItem.h"
#include "ItemSlots.h"

LootPanel::LootPanel() = default;
LootPanel::~LootPanel() = default;

bool LootPanel::Create(void* desc) {
  ItfPanel::Create(desc);
  // Each play starts without loot; what an earlier play left goes.
  Reset();
  // m_dwNpcKey goes back to 0 only here; Reset leaves it.
  m_dwNpcKey = 0;
  return true;
}

void LootPanel::Reset() {
  for (u32 i = 0; i < kSlots; ++i) {
    // The element forgets the item before the item goes.
    if (Dwarf_T* deco = Deco(kFirstElement + i)) deco->Clr_Item();
    m_Items[i].reset();
  }
}

EntItem* LootPanel::SetItem(u32 index, std::unique_ptr<EntItem>& item) {
  // A refused item stays in `item`: a null item, an index of kSlots or more, or an occupied slot.
  if (item == nullptr || index >= kSlots || m_Items[index] != nullptr) return nullptr;
  m_Items[index] = std::move(item);
  EntItem* kept = m_Items[index].get();
  kept->SetSlotIndex(index);
  if (Dwarf_T* deco = Deco(kFirstElement + index)) deco->Set_Item(kept);
  return kept;
}

int LootPanel::IndexOf(u16 kind, u16 number) const {
  for (u32 i = 0; i < kSlots; ++i) {
    const EntItem* item = m_Items[i].get();
    if (item != nullptr && item->GetItemType() == kind && item->GetItemID() == number) return static_cast<int>(i);
  }
  return -1;
}

std::unique_ptr<EntItem> LootPanel::RemoveItem(const EntItem* item) {
  if (item == nullptr) return nullptr;
  const int index = IndexOf(item->GetItemType(), item->GetItemID());
  if (index < 0) return nullptr;
  if (Dwarf_T* deco = Deco(kFirstElement + static_cast<u32>(index))) deco->Clr_Item();
  return std::move(m_Items[static_cast<size_t>(index)]);
}

Dwarf_T* LootPanel::FindElement(u16 kind, u16 number) const {
  const int index = IndexOf(kind, number);
  return index >= 0 ? Deco(kFirstElement + static_cast<u32>(index)) : nullptr;
}

EntItem* LootPanel::FindItemAt(u32 position) const { return position < kSlots ? m_Items[position].get() : nullptr; }

// Money matches on kind alone, so any money item answers whatever number is asked for; other kinds
// need the number too.
EntItem* LootPanel::FindItem(u16 kind, u16 number) const {
  for (const auto& item : m_Items) {
    if (item == nullptr || item->GetItemType() != kind) continue;
    if (kind == kTypeMoney || item->GetItemID() == number) return item.get();
  }
  return nullptr;
}

// Puts every element back to the normal colour; the items stay.
void LootPanel::ClearColours() const {
  for (u32 i = 0; i < kSlots; ++i) {
    if (Dwarf_T* deco = Deco(kFirstElement + i)) deco->Set_Color(item_slots::kNormalColour);
  }
}
