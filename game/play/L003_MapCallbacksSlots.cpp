// Clicks on the play layout's item slots: the inventory, the bank, the
// exchange, the loot, the shop and the quick item slots; and using items.
#include <memory>

#include "Cursor.h"
#include "Dwarf_T.h"
#include "EntItem.h"
#include "L003_Map.h"
#include "SvrPlaySound.h"
#include "catalogue/ItemDic.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "panel/PanelIds.h"
#include "play/ItemRules.h"

namespace {

constexpr u32 kFirstEquipSlot = 2011;
constexpr u32 kLastEquipSlot = 2019;
constexpr u32 kBagSlots = 16;
constexpr u32 kFirstBagTab = 2201;
constexpr u32 kFirstShopTab = 9241;
constexpr u32 kFirstLootSlot = 711;
constexpr u32 kFirstOffer = 9461;
constexpr u32 kFirstBankSlot = 12121;
constexpr u32 kBankPageSlots = 40;
constexpr u32 kFirstShopSlot = 9111;
constexpr u32 kLastShopSlot = 9130;
constexpr u32 kLastQuickItem = 813;
constexpr u32 kNoTarget = 0x32FF0000;

u8 BagOf(const EntItem* item) { return item->GetBagNumber(); }
u8 PlaceOf(const EntItem* item) { return static_cast<u8>(item->GetSlotIndex()); }

void PlaySound(const char* name) {
  if (SvrPlaySound* sound = SvrPlaySound::GetInst()) sound->PlaySound(name, 1, 0);
}

}  // namespace

// Looks up the interface element with this id and returns the item it holds as an EntItem. It
// gives null when no element has the id, when the element holds no item, or when the held item is
// not an EntItem.
EntItem* L003_Map::SlotItem(u32 id) const {
  const Dwarf_T* element = m_Interface.Get_Deco(id);
  return element != nullptr ? dynamic_cast<EntItem*>(element->Get_Item()) : nullptr;
}

// Removes the tint from the equip slots and empties the cursor. Every path that drops a carried
// item clears the tint the same way.
void L003_Map::ClearCarried() {
  m_BagPanel.ClearEquipColours();
  Cursor::GetInst()->Clear();
}

// Gives the kNoTarget colour to each equip slot the item cannot go into. fits[j] stands for
// element kFirstEquipSlot + j, so a false fits[3] tints element 2014. Slots that fit keep their
// colour, and ClearEquipColours removes the tint again.
void L003_Map::TintEquipTargets(EntItem* item) {
  const BagPanel::EquipFlags fits = m_BagPanel.EquipTargets(item, m_pMyChar);
  for (u32 j = 0; j < fits.size(); ++j) {
    if (fits[j]) continue;
    if (Dwarf_T* element = m_Interface.Get_Deco(kFirstEquipSlot + j)) element->Set_Color(kNoTarget);
  }
}

// Handles a left click on an item slot. The table is searched in order with inclusive bounds, and
// the first range that holds the id runs its action. Ids outside every range are ignored. For
// example, id 2203 is a bag tab and shows bag 3.
void L003_Map::OnLBItemSlot(u32 id) {
  struct Range {
    u32 first, last;
    void (*act)(L003_Map& play, u32 id);
  };
  static const Range kRanges[] = {
      {2201, 2204,
       [](L003_Map& p, u32 i) {
         // Bag tabs count from 1 (2201 is bag 1). A tab does nothing until the own character
         // exists and owns that bag.
         if (p.m_pMyChar != nullptr && p.m_BagPanel.HasBag(i - kFirstBagTab + 1)) {
           p.m_BagPanel.ShowBag(i - kFirstBagTab + 1, p.m_pMyChar);
         }
       }},
      {2011, 2019, [](L003_Map& p, u32 i) { p.InventoryClick(i); }},
      {2111, 2126, [](L003_Map& p, u32 i) { p.InventoryClick(i); }},
      {9241, 9244, [](L003_Map& p, u32 i) { p.m_ShopPanel.GetBag().ShowBag(i - kFirstShopTab + 1, p.m_pMyChar); }},
      {9111, 9130, [](L003_Map& p, u32 i) { p.m_ShopPanel.Select(i); }},
      {9211, 9226, [](L003_Map& p, u32 i) { p.m_ShopPanel.Select(i); }},
      {711, 722, [](L003_Map& p, u32 i) { p.LootClick(i - kFirstLootSlot); }},
      {9461, 9470, [](L003_Map& p, u32 i) { p.ExchangeClick(i - kFirstOffer); }},
      {12121, 12160, [](L003_Map& p, u32 i) { p.BankClick(i - kFirstBankSlot); }},
      {811, 813, [](L003_Map& p, u32 i) { p.QuickItemClick(i); }},
  };
  for (const Range& range : kRanges) {
    if (id >= range.first && id <= range.last) {
      range.act(*this, id);
      return;
    }
  }
}

void L003_Map::InventoryClick(u32 id) {
  if (m_pMyChar == nullptr) return;
  // Ids up to kLastEquipSlot are the worn slots, which are bag 0 indexed from 2011. Any other id
  // is a slot of the bag on show, indexed from panel_ids::kFirstBagSlot. For example, 2015 is bag
  // 0, index 4.
  const bool equipSlot = id <= kLastEquipSlot;
  // A dead character cannot change what it wears, although its bag slots still respond.
  if (equipSlot && m_pMyChar->IsDead()) return;
  const u8 bag = equipSlot ? 0 : static_cast<u8>(m_BagPanel.GetCurBag());
  const u32 index = equipSlot ? id - kFirstEquipSlot : id - panel_ids::kFirstBagSlot;
  EntItem* slotItem = SlotItem(id);
  EntItem* carried = Cursor::GetInst()->GetItem();
  if (carried == nullptr) {
    // With nothing carried, a click picks the slot's item up, unless a drop is already pending for
    // the character.
    if (slotItem != nullptr && m_pMyChar->GetMove().GetPendingKind() != CharMove::kPendingDrop) {
      PickUpFromBag(id, bag, slotItem);
    }
    return;
  }
  // Money on the cursor is never set down into a slot.
  if (carried->GetItemType() == item_rules::kMoney) return;
  if (slotItem != nullptr) {
    CarriedOntoItem(carried, slotItem, bag, index);
    return;
  }
  if (equipSlot) {
    // An empty worn slot takes only an item that fits that position. An item whose rare
    // identification is 0 is then refused with message 71, and a bank item with message 77.
    if (!m_BagPanel.EquipTargets(carried, m_pMyChar)[index]) return;
    if (carried->GetRareIden() == 0) return ShowSysMsg(71);
    if (carried->IsBanked()) return ShowSysMsg(77);
  }
  // A slot index that is offered in an open exchange cannot be filled.
  if (m_ExchangePanel.IsOpen() && m_ExchangePanel.IsOffered(index)) return;
  if (carried->IsBanked()) {
    // An item carried out of the bank is placed with a bank request, which names the bank slot it
    // left.
    SendBankMoveBankToBag(carried->GetBankSlotIndex(), bag, static_cast<u8>(index));
    return;
  }
  // The target slot is recorded on the item before the server is asked to move it.
  carried->SetDstSlotIndex(index);
  SendMainInterfaceMoveItemBag(BagOf(carried), PlaceOf(carried), bag, static_cast<u8>(index));
}

void L003_Map::CarriedOntoItem(EntItem* carried, EntItem* slotItem, u8 bag, u32 index) {
  // An identifier dropped on an item identifies it. The target must still be unidentified (a rare
  // identification of 0), and its rare value must equal the identifier's item id. Otherwise
  // message 69 or 70 is shown.
  if (item_rules::IsIdentifier(carried)) {
    if (slotItem->GetRareIden() != 0) return ShowSysMsg(69);
    if (slotItem->GetRareValue() != carried->GetItemID()) return ShowSysMsg(70);
    SendMainInterfaceUseItemToItem(BagOf(carried), PlaceOf(carried), BagOf(slotItem), PlaceOf(slotItem));
    return;
  }
  // Apart from identifiers, only items that stack join the slot's item. Any other pair leaves both
  // items as they are, and nothing is swapped.
  if (!item_rules::Stacks(carried, slotItem)) return;
  // A bank item is no bag item: it joins the stack through the bank.
  if (carried->IsBanked()) {
    SendBankMoveBankToBag(carried->GetBankSlotIndex(), bag, static_cast<u8>(index));
    return;
  }
  carried->SetDstSlotIndex(index);
  SendMainInterfaceMoveItemBag(BagOf(carried), PlaceOf(carried), bag, static_cast<u8>(index));
}

void L003_Map::PickUpFromBag(u32 id, u8 bag, EntItem* slotItem) {
  EntItem* rest = nullptr;
  const u32 place = slotItem->GetSlotIndex();
  // Takes one piece. rest comes back non-null while pieces stay in the slot, and a null result
  // means nothing could be taken.
  std::unique_ptr<EntItem> taken = m_pMyChar->GetEquip().TakeItemAt(bag, place, 1, &rest);
  if (taken == nullptr) return;
  // The carried item remembers its place: it goes back there, and the
  // requests name it.
  taken->SetBagNumber(bag);
  taken->SetSlotIndex(place);
  if (rest == nullptr) {
    // The slot's element is cleared only when the slot is now empty, so a stack that keeps pieces
    // stays on show.
    if (Dwarf_T* element = m_Interface.Get_Deco(id)) element->Clr_Item();
  }
  // Ownership passes from the unique pointer to the cursor.
  EntItem* item = taken.release();
  Cursor::GetInst()->SetItem(item);
  PlaySound("SE_ITEM_CATCH");
  TintEquipTargets(item);
}

void L003_Map::LootClick(u32 index) {
  EntItem* item = SlotItem(kFirstLootSlot + index);
  if (item == nullptr) return;
  // Any item other than money needs a free bag slot. A FirstFreeSlot of kBagSlots (16) or more
  // means the bag is full. Money takes no slot.
  if (item->GetItemType() != item_rules::kMoney && m_BagPanel.FirstFreeSlot() >= kBagSlots) return;
  // The request names the item's own slot index, not the index of the loot element.
  SendNPCGetLootItem(m_LootPanel.GetNpcKey(), static_cast<u8>(item->GetSlotIndex()));
}

void L003_Map::BankClick(u32 k) {
  // Bank slots are numbered across pages, so page 2, k 5 gives 40*2+5 = 85.
  const u32 slot = kBankPageSlots * m_BankPanel.GetPage() + k;
  Cursor* cursor = Cursor::GetInst();
  EntItem* carried = cursor->GetItem();
  if (carried == nullptr) {
    if (m_BankPanel.GetItem(slot) == nullptr) return;
    // Taking an item out of the bank is only local: the panel gives up its item to the cursor, and
    // no request is sent until the item is set down.
    EntItem* item = m_BankPanel.ClearItem(slot).release();
    // The item records the slot it left: a world click puts it back there.
    item->SetBanked(true);
    item->SetBankSlotIndex(static_cast<u8>(slot));
    cursor->SetItem(item);
    return;
  }
  // An occupied bank slot refuses what is carried. Stackable items are refused with message 66.
  if (m_BankPanel.GetItem(slot) != nullptr) return;
  if (carried->GetItemType() == item_rules::kStackable) return ShowSysMsg(66);
  if (carried->IsBanked()) {
    m_BagPanel.ClearEquipColours();
    SendBankMoveBankToBank(carried->GetBankSlotIndex(), static_cast<u8>(slot));
    return;
  }
  // A worn item (bag 0) cannot be banked, and message 68 is shown.
  if (BagOf(carried) == 0) return ShowSysMsg(68);
  m_BagPanel.ClearEquipColours();
  SendBankMoveBagToBank(BagOf(carried), PlaceOf(carried), static_cast<u8>(slot));
}

void L003_Map::ExchangeClick(u32 k) {
  Cursor* cursor = Cursor::GetInst();
  EntItem* carried = cursor->GetItem();
  if (carried == nullptr) {
    // Taking an offer back sends the request first, then takes the item from the panel. If the
    // panel held nothing, the cursor is cleared instead.
    SendExchangeComeDownItem(static_cast<u8>(k));
    std::unique_ptr<EntItem> offered = m_ExchangePanel.RemoveMyItem(k);
    if (offered != nullptr) {
      EntItem* item = offered.release();
      cursor->SetItem(item);
      TintEquipTargets(item);
    } else {
      ClearCarried();
    }
    return;
  }
  // An offer slot that is taken refuses the item. So do bank items (message 79), stackable items
  // (66) and worn items (68).
  if (m_ExchangePanel.GetMyItem(k) != nullptr) return;
  if (carried->IsBanked()) return ShowSysMsg(79);
  if (carried->GetItemType() == item_rules::kStackable) return ShowSysMsg(66);
  if (BagOf(carried) == 0) return ShowSysMsg(68);
  SendExchangePutUpItem(BagOf(carried), PlaceOf(carried), static_cast<u8>(k));
  // The put-up request is already sent. The offer now owns the carried item, and the cursor is
  // cleared so the item has a single owner.
  std::unique_ptr<EntItem> offer(carried);
  cursor->Clear();
  // A closed or taken offer refuses the item: it stays on the cursor.
  if (m_ExchangePanel.SetMyItem(k, offer) == nullptr) {
    cursor->SetItem(offer.release());
    return;
  }
  m_BagPanel.ClearEquipColours();
}

void L003_Map::QuickItemClick(u32 id) {
  EntItem* carried = Cursor::GetInst()->GetItem();
  // Only a stackable bag item can be set on a quick slot. The carried item itself stays in the
  // bags.
  if (m_pMyChar == nullptr || carried == nullptr || carried->GetItemType() != item_rules::kStackable ||
      carried->IsBanked() || m_pItemDic == nullptr) {
    return;
  }
  // The quick slot keeps a new one-piece item with the same id and a count of 0, so it acts as a
  // marker. OnRBItemSlot matches it by type and id.
  std::unique_ptr<EntItem> copy(m_pItemDic->NewItem(item_rules::kStackable, carried->GetItemID(), 0, 1));
  if (copy == nullptr) return;
  copy->SetDupNum(0);
  m_QuickSlotPanel.SetItemSlot(id, std::move(copy));
  // The carried item goes back to its bag.
  PutCarriedBack();
}

bool L003_Map::PutCarriedBack() {
  Cursor* cursor = Cursor::GetInst();
  EntItem* carried = cursor->GetItem();
  // Returns false and leaves the cursor as it is for money, for bank items, or when nothing is
  // carried.
  if (m_pMyChar == nullptr || carried == nullptr || carried->GetItemType() == item_rules::kMoney ||
      carried->IsBanked()) {
    return false;
  }
  const u8 bag = BagOf(carried);
  std::unique_ptr<EntItem> item(carried);
  // The cursor is cleared before the equip takes ownership. If both the insert and the add fail,
  // the item returns to the cursor and false is returned.
  cursor->Clear();
  CharEquip& equip = m_pMyChar->GetEquip();
  // Its place, or the stack left behind there (the carried piece then merges).
  if (equip.InsertItem(bag, PlaceOf(item.get()), item) == nullptr && equip.AddItem(bag, item) == nullptr) {
    cursor->SetItem(item.release());
    return false;
  }
  // On success the bag is shown again and the tint is removed.
  m_BagPanel.ShowBag(bag, m_pMyChar);
  m_BagPanel.ClearEquipColours();
  return true;
}

void L003_Map::OnRBItemSlot(u32 id) {
  if (m_pMyChar == nullptr) return;
  // While something is carried, a right click only puts it back.
  if (Cursor::GetInst()->GetItem() != nullptr) {
    PutCarriedBack();
    return;
  }
  if (id >= kFirstShopSlot && id <= kLastShopSlot) {
    if (!m_ShopPanel.IsReady()) return;
    const u32 index = id - kFirstShopSlot;
    if (m_ShopPanel.GetItem(index) == nullptr) return;
    // The shop is marked not ready before the buy request, so repeated clicks send one purchase
    // until something marks it ready again.
    m_ShopPanel.SetReady(false);
    SendTradeBuyShopItem(static_cast<u16>(m_ShopPanel.GetShopId()), static_cast<u8>(index));
  } else if (id >= panel_ids::kFirstBagSlot && id < panel_ids::kFirstBagSlot + kBagSlots) {
    EntItem* item =
        m_pMyChar->GetEquip().FindItem(static_cast<u8>(m_BagPanel.GetCurBag()), id - panel_ids::kFirstBagSlot);
    if (item != nullptr) UseItem(item);
  } else if (id >= QuickSlotPanel::kFirstItemSlot && id <= kLastQuickItem &&
             m_BagPanel.GetUsePending().Find(m_pMyChar) == nullptr) {
    const EntItem* quick = m_QuickSlotPanel.GetItemSlot(id);
    if (quick == nullptr) return;
    // Searches the slots of the bag on show for the first item with the quick slot's type and id.
    for (u32 slot = panel_ids::kFirstBagSlot; slot < panel_ids::kFirstBagSlot + kBagSlots; ++slot) {
      EntItem* item = SlotItem(slot);
      if (item == nullptr || item->GetItemType() != quick->GetItemType() || item->GetItemID() != quick->GetItemID()) {
        continue;
      }
      // The first match decides: an empty stack (count 0) ends the search without a use.
      if (item->GetDupNum() == 0) return;
      SendMainInterfaceUseItem(BagOf(item), PlaceOf(item));
      // The item is recorded as pending, which blocks further quick or stack uses until the record
      // is cleared.
      m_BagPanel.SetUsePending(item);
      return;
    }
  }
}

void L003_Map::UseItem(EntItem* item) {
  if (item == nullptr) return;
  switch (item->GetItemType()) {
    case item_rules::kIdentifier:
      // Among identifiers, only the town scroll is used, and only while m_bMapChange is 0.
      if (item->GetItemID() == item_rules::kTownScroll && m_bMapChange == 0) {
        SendMainInterfaceUseItem(BagOf(item), PlaceOf(item));
      }
      break;
    case item_rules::kStackable:
      // One stack use is pending at a time, and an empty stack is not used.
      if (m_BagPanel.GetUsePending().Find(m_pMyChar) == nullptr && item->GetDupNum() != 0) {
        SendMainInterfaceUseItem(BagOf(item), PlaceOf(item));
        m_BagPanel.SetUsePending(item);
      }
      break;
    case item_rules::kInstant:
      UsePotion(item);
      break;
    case item_rules::kBook:
      UseBook(item);
      break;
    default:
      break;
  }
}

void L003_Map::UsePotion(EntItem* potion) {
  if (m_pMyChar == nullptr) return;
  const u8 bag = BagOf(potion), place = PlaceOf(potion);
  // The use is sent first. The piece is then taken from the bags at once, without waiting for the
  // answer.
  SendMainInterfaceUseItem(bag, place);
  EntItem* rest = nullptr;
  // The shared holder is captured by the callback, so the piece lives for as long as the callback
  // does.
  auto piece = std::make_shared<std::unique_ptr<EntItem>>(m_pMyChar->GetEquip().TakeItemAt(bag, place, 1, &rest));
  if (*piece == nullptr) return;
  // A stack that keeps pieces stays in its slot.
  if (rest == nullptr) m_BagPanel.RemoveItem(piece->get());
  PlaySound("SE_POTION");
  // The piece is kept until the server answers: a refused use gives it back
  // (to its place, or onto the stack that stayed there).
  m_Pending.Begin(PendingChanges::kPotionUse, [this, piece, bag, place] {
    // Does nothing when the own character is gone or the piece was already taken out of the
    // holder.
    if (m_pMyChar == nullptr || *piece == nullptr) return;
    CharEquip& equip = m_pMyChar->GetEquip();
    // The piece goes back to its place first. If that fails, it is added to the bag, where it can
    // join the stack still there.
    if (equip.InsertItem(bag, place, *piece) == nullptr) equip.AddItem(bag, *piece);
    m_BagPanel.ShowBag(bag, m_pMyChar);
  });
}
