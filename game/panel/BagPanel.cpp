#include "BagPanel.h"

#include "Dwarf_T.h"
#include "EntItem.h"
#include "ItemSlots.h"
#include "PanelIds.h"
#include "character/EntChar.h"

using item_slots::ItemIn;

namespace {

// Equipment indices of the rules that tie the two hands together.
constexpr u32 kSecondRing = 6, kShieldHand = 7, kWeaponHand = 8;
constexpr u16 kTypeWeapon = 1, kTypeShield = 2;

bool IsTwoHanded(const EntItem* item) { return item != nullptr && (item->GetParm0() == 2 || item->GetParm0() == 3); }

}  // namespace

bool BagPanel::Create(void* desc) {
  m_Ids = desc != nullptr ? *static_cast<_BagPanelDesc*>(desc) : _BagPanelDesc{};
  return ItfPanel::Create(m_Ids.pInterface);
}

void BagPanel::ClearRange(u32 first, u32 last) const {
  if (first == 0) return;
  for (u32 id = first; id <= last; ++id) {
    if (Dwarf_T* deco = Deco(id)) deco->Clr_Item();
  }
}

void BagPanel::Reset() {
  ClearRange(m_Ids.dwFirstEquipSlot, m_Ids.dwLastEquipSlot);
  ClearRange(m_Ids.dwFirstBagSlot, m_Ids.dwLastBagSlot);
  m_pUsePending = BagItemRef();
  m_pBookPending = BagItemRef();
}

u32 BagPanel::BagTab(u32 bag) const {
  if (m_Ids.dwFirstBagTab == 0 || bag == 0 || bag - 1 > m_Ids.dwLastBagTab - m_Ids.dwFirstBagTab) return 0;
  return m_Ids.dwFirstBagTab + bag - 1;
}

void BagPanel::ShowBag(u32 bag, EntChar* character) {
  // A bag number without a tab has nowhere to be shown.
  if (bag != kEquipBag && BagTab(bag) == 0) return;
  const u32 first = bag == kEquipBag ? m_Ids.dwFirstEquipSlot : m_Ids.dwFirstBagSlot;
  const u32 last = bag == kEquipBag ? m_Ids.dwLastEquipSlot : m_Ids.dwLastBagSlot;
  ClearRange(first, last);
  if (bag != kEquipBag) m_dwCurBag = bag;
  if (first == 0 || character == nullptr || bag >= CharEquip::kBagCount) return;
  const EntItem* container = character->GetEquip().GetBag(static_cast<u8>(bag));
  if (container == nullptr) return;
  const auto& contents = container->GetItemVec();
  // A container larger than the slots shows what fits.
  for (size_t i = 0; i < contents.size() && i <= last - first; ++i) {
    if (contents[i] == nullptr) continue;
    if (Dwarf_T* deco = Deco(first + static_cast<u32>(i))) deco->Set_Item(contents[i]);
  }
}

bool BagPanel::HasBag(u32 bag) const {
  if (bag == kEquipBag) return true;
  const u32 tab = BagTab(bag);
  return tab != 0 && ItemIn(Deco(tab)) != nullptr;
}

// Both PlaceItem and RemoveItem go through here, so they always name the
// same element: the position the item holds in its bag (for worn items the
// equipment index, which lets a second ring sit apart from the first).
u32 BagPanel::ElementOf(const EntItem* item) const {
  if (item == nullptr) return 0;
  if (item->GetItemType() == kTypeBag) return item->GetItemID() != 0 ? BagTab(item->GetBagNumber()) : 0;
  const u32 position = item->GetSlotIndex();
  if (item->GetBagNumber() == kEquipBag) {
    if (m_Ids.dwFirstEquipSlot == 0 || position > m_Ids.dwLastEquipSlot - m_Ids.dwFirstEquipSlot) return 0;
    return m_Ids.dwFirstEquipSlot + position;
  }
  if (item->GetBagNumber() != m_dwCurBag || m_Ids.dwFirstBagSlot == 0) return 0;
  if (position > m_Ids.dwLastBagSlot - m_Ids.dwFirstBagSlot) return 0;
  return m_Ids.dwFirstBagSlot + position;
}

Dwarf_T* BagPanel::PlaceItem(EntItem* item) {
  const u32 id = ElementOf(item);
  Dwarf_T* deco = id != 0 ? Deco(id) : nullptr;
  if (deco != nullptr) deco->Set_Item(item);
  return deco;
}

Dwarf_T* BagPanel::RemoveItem(EntItem* item) {
  const u32 id = ElementOf(item);
  Dwarf_T* deco = id != 0 ? Deco(id) : nullptr;
  // Another item in that element stays where it is.
  if (deco == nullptr || ItemIn(deco) != item) return nullptr;
  deco->Clr_Item();
  return deco;
}

u32 BagPanel::FirstFreeSlot() const {
  if (m_Ids.dwFirstBagSlot != 0) {
    for (u32 i = 0; i < kBagSlots && m_Ids.dwFirstBagSlot + i <= m_Ids.dwLastBagSlot; ++i) {
      const Dwarf_T* deco = Deco(m_Ids.dwFirstBagSlot + i);
      if (deco != nullptr && deco->Get_Item() == nullptr) return i;
    }
  }
  return kBagSlots;
}

void BagPanel::SetMoney(u32 n) {
  m_dwMoney = n;
  if (m_Ids.dwMoney != 0) SetNumber(m_Ids.dwMoney, n);
}

void BagPanel::ClearEquipColours() {
  if (m_Ids.dwFirstEquipSlot == 0) return;
  for (u32 j = 0; j < kEquipSlots; ++j) {
    if (Dwarf_T* deco = Deco(m_Ids.dwFirstEquipSlot + j)) deco->Set_Color(item_slots::kNormalColour);
  }
}

BagPanel::EquipFlags BagPanel::EquipTargets(EntItem* item, EntChar* character) const {
  EquipFlags flags{};
  if (item == nullptr || m_Ids.dwFirstEquipSlot == 0) return flags;
  // The layout has nine equipment elements: the tenth index ("worn
  // nowhere") never takes an item.
  EntItem* worn[kEquipSlots] = {};
  bool present[kEquipSlots] = {};
  for (u32 j = 0; j < kEquipSlots; ++j) {
    const Dwarf_T* deco = Deco(m_Ids.dwFirstEquipSlot + j);
    present[j] = deco != nullptr;
    worn[j] = ItemIn(deco);
  }
  bool enabled = false;
  if (character != nullptr) {
    const CharStatus& status = character->GetStatus();
    // The two attributes the status window shows first and third.
    enabled = item->IsEnableEquip(status.byClassBit, static_cast<int>(status.dwValue[1]),
                                  static_cast<int>(status.dwValue[3]), status.wLevel);
  }
  const u16 slot = panel_ids::EquipSlotOfKind(item->GetItemType());
  for (u32 j = 0; j < kEquipSlots; ++j) {
    if (!present[j] || worn[j] != nullptr) continue;
    if (j == kSecondRing && slot == 0) {
      flags[j] = enabled;
    } else {
      flags[j] = slot == j && enabled;
    }
  }
  if (item->GetItemType() == kTypeWeapon && IsTwoHanded(item) && worn[kShieldHand] != nullptr) {
    flags[kWeaponHand] = false;
  }
  if (item->GetItemType() == kTypeShield && IsTwoHanded(worn[kWeaponHand])) flags[kShieldHand] = false;
  return flags;
}
