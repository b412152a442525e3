// The own character's status, experience, level and items from the server:
// the status record, the inventory and item details, using items and
// potions, items moved between bags, dropped, picked up and made rare.
#include <cstdint>
#include <memory>

#include "ChatColours.h"
#include "Cursor.h"
#include "EntItem.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "StrHelpers.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "SvrPlaySound.h"
#include "catalogue/ItemDic.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "play/ItemDetail.h"
#include "play/ItemRules.h"
#include "play/PlayText.h"
#include "sublogic/SubAutoCreate.h"

namespace {

constexpr u32 kExpGainedMsg = 27;
constexpr u32 kLevelUpMsg = 28;
constexpr u32 kMoneyPickedMsg = 29;
constexpr u32 kNoExpMsg = 31;
constexpr u32 kFirstPotionMsg = 33;
constexpr u32 kSecondPotionMsg = 34;
constexpr u32 kTownPortalMsg = 83;
constexpr u32 kPotionEffect = 18;
constexpr u32 kTownPortalEffect = 23;
constexpr u32 kTownPortalEvent = 3000;
constexpr u32 kPotionAmount = 20;
// Item types the inventory handler skips.
constexpr u16 kSkippedKindA = 4;
constexpr u16 kSkippedKindB = 6;
constexpr u16 kFirstPotion = 1;
constexpr u16 kSecondPotion = 2;
constexpr u8 kDropSound = 1;

void LogItemLine(const std::string& line) { Kernel::Log(line.c_str(), true); }

void PlayItemSound(const char* name) {
  if (SvrPlaySound* sound = SvrPlaySound::GetInst()) sound->PlaySound(name, 1, 0);
}

// Bags below kBagCount are carried. The inventory handler uses kBagCount itself as the lookup for
// every other bag.
bool IsCarriedBag(u8 bag) { return bag < CharEquip::kBagCount; }

}  // namespace

// Helpers.

void L003_Map::PrintNotice(const std::string& text) {
  m_ChatBox.GetConsole().AddMsg(text.c_str(), chat_colour::kNotice);
}

// Removes the item from both the bag panel and the shop's bag view.
void L003_Map::ForgetBagItem(EntItem* item) {
  if (item == nullptr) return;
  m_BagPanel.RemoveItem(item);
  m_ShopPanel.GetBag().RemoveItem(item);
}

// Returns the holder: the inserted item, or an existing stack grown by one. In both cases item is
// emptied. Otherwise it returns nullptr and the caller still owns item.
EntItem* L003_Map::PutIntoOwnBag(u8 bag, u8 position, std::unique_ptr<EntItem>& item) {
  if (m_pMyChar == nullptr || item == nullptr || !IsCarriedBag(bag)) return nullptr;
  CharEquip& equip = m_pMyChar->GetEquip();
  EntItem* there = equip.FindItem(bag, position);
  // Bag 0 never stacks: an occupied place there is replaced.
  if (there != nullptr && bag != 0) {
    // An occupied place takes only another piece of the same stack.
    if (!item->IsDupItem() || there->GetItemType() != item->GetItemType() ||
        there->GetItemID() != item->GetItemID() || there->IsFullOfDupItem()) {
      return nullptr;
    }
    // The stack grows by one whatever count the incoming item had.
    there->IncDupNum(1);
    item.reset();
    return there;
  }
  // A worn item there is replaced and deleted: nothing may show it then.
  ForgetBagItem(there);
  return equip.InsertItem(bag, position, item);
}

// A null item counts as kept. An empty cursor takes the item. Otherwise bags 1 onward are tried
// with AddItem, and bag 0 is skipped. On false the caller still owns item.
bool L003_Map::KeepItemSomewhere(std::unique_ptr<EntItem>& item) {
  if (item == nullptr) return true;
  Cursor* cursor = Cursor::GetInst();
  if (cursor->GetItem() == nullptr) {
    cursor->SetItem(item.release());
    return true;
  }
  if (m_pMyChar == nullptr) return false;
  for (u8 bag = 1; bag < CharEquip::kBagCount; ++bag) {
    if (EntItem* holder = m_pMyChar->GetEquip().AddItem(bag, item)) {
      m_BagPanel.PlaceItem(holder);
      return true;
    }
  }
  return false;
}

// Status.

void L003_Map::OnProtocolCharacterStatusData(std::uint8_t byLevel, std::uint16_t w1, std::uint16_t w2,
                                             std::uint16_t w3, std::uint16_t w4, std::uint16_t w5, std::uint16_t w6,
                                             std::uint16_t w7, std::uint16_t w8, std::uint16_t w9, std::uint16_t w10,
                                             std::uint16_t w11, std::uint16_t w12, std::uint32_t d1,
                                             std::uint32_t d2, std::uint32_t d3, std::uint8_t b1, std::uint8_t b2,
                                             std::uint8_t b3, std::uint8_t b4, std::uint16_t wLastVillage,
                                             std::uint32_t nMoney) {
  LogItemLine(Tolm::MakeFS("OnProtocolCharacterStatusData : Level(%d) wLastVillage(%d)", byLevel, wLastVillage));
  if (m_pMyChar == nullptr) return;
  CharEquip& equip = m_pMyChar->GetEquip();
  // When no bag is in use yet, the first two bag slots get container bags.
  if (equip.CountUsedBags() == 0) {
    for (u8 slot = 0; slot < 2; ++slot) {
      if (equip.GetBag(slot) != nullptr) continue;
      if (EntItem* bag = equip.CreateBag(CharEquip::kTypeContainer, slot)) m_BagPanel.PlaceItem(bag);
    }
  }
  // Experience past the level's end never turns into a huge unsigned span.
  const u32 toNext = d3 > d1 ? d3 - d1 : 0;
  // The positions follow CharStatus's value layout, so each field's place in this list matters.
  const std::array<u32, CharStatus::kValues> values = {
      m_pMyChar->GetStatus().byClass, byLevel, 0, d1, toNext, w1, w3, w2, w4, w5, w8, w9, 0, w11,
      w10, w12, b1, b2, b3, b4, w6, w7, 1, 2, d2, d3, wLastVillage};
  m_pMyChar->OnProtocolStatus(values);
  AddHP(m_pMyChar, 0);
  AddMP(m_pMyChar, 0);
  AddSP(m_pMyChar, 0);
  RefreshExpGauge(m_pMyChar);
  // The server's money replaces the purse in the status and in the bag panel.
  m_pMyChar->GetStatus().SetMoney(nMoney);
  m_BagPanel.SetMoney(nMoney);
  RefillStatus(m_pMyChar);
}

void L003_Map::OnProtocolMainInterfaceStatusUp() {
  if (m_pMyChar == nullptr) return;
  // After a stat is raised the panel updates, and a fresh status record is asked for.
  m_StatusPanel.OnStatUp(true, m_pMyChar);
  SendCharacterStatusData();
}

// EXP is the new total. The gain is the new total minus the stored value: stored 1200 and EXP 1350
// give 150. A zero gain prints the no-experience notice. A lower total is logged and ignored.
void L003_Map::OnProtocolMainInterfaceGetExp(std::uint32_t EXP) {
  LogItemLine(Tolm::MakeFS("OnProtocolMainInterfaceGetExp : EXP(%u)", EXP));
  if (m_pMyChar == nullptr) return;
  CharStatus& status = m_pMyChar->GetStatus();
  // Both values are unsigned: only a signed difference can be below 0.
  const std::int64_t gained = static_cast<std::int64_t>(EXP) - static_cast<std::int64_t>(status.dwValue[0]);
  if (gained < 0) {
    Kernel::Log(Tolm::MakeFS("invalid EXP point : %lld", static_cast<long long>(gained)).c_str(), false);
    return;
  }
  if (gained == 0) {
    PrintNotice(play_text::SysMsg(kNoExpMsg, {m_pMyChar->GetName()}));
    return;
  }
  status.dwValue[0] = EXP;
  RefillStatus(m_pMyChar);
  RefreshExpGauge(m_pMyChar);
  PrintNotice(play_text::SysMsg(kExpGainedMsg, {m_pMyChar->GetName(), static_cast<long>(gained)}));
}

void L003_Map::OnProtocolMainInterfaceRequestLevel(std::uint32_t nCharID, std::uint8_t byLevel) {
  LogItemLine(Tolm::MakeFS("OnProtocolMainInterfaceRequestLevel : ID(%u)", nCharID));
  if (m_pMyChar == nullptr) return;
  const std::string levelUp = SvrEnv::GetInst()->GetSysMsg(kLevelUpMsg);
  // The own level counts only when it is higher than the stored level. Fresh status is asked for
  // before the new level is stored.
  if (nCharID == m_pMyChar->GetID()) {
    if (byLevel <= m_pMyChar->GetStatus().wLevel) return;
    SendCharacterStatusData();
    m_pMyChar->GetStatus().wLevel = byLevel;
    PlayItemSound("SE_LV_UP");
    PrintNotice(levelUp);
    return;
  }
  // Another player's level changes only when the player is found with a lower level. A party
  // member's row is then refreshed as well.
  auto* other = dynamic_cast<EntChar*>(GetPlayers().Find(nCharID));
  if (other == nullptr || other->GetStatus().wLevel >= byLevel) return;
  other->GetStatus().wLevel = byLevel;
  PlayItemSound("SE_LV_UP");
  PrintNotice(Tolm::FormatData("%s %s", {other->GetName(), levelUp}));
  if (PartyMember* member = m_PartyPanel.FindMember(nCharID)) {
    member->byLevel = byLevel;
    m_PartyPanel.RefreshList();
  }
}

// Inventory.

void L003_Map::OnProtocolMainInterfaceInventoryData(std::uint8_t byTotal, const std::uint16_t* pwItemType,
                                                    const std::uint16_t* pwItemID, const std::uint32_t* pdwValue,
                                                    const std::uint8_t* pbyState, const std::uint8_t* pbySlot,
                                                    const std::uint8_t* pbyCount, const std::uint8_t* pbyBag) {
  LogItemLine(Tolm::MakeFS("OnProtocolMainInterfaceInventoryData : byTotal(%d)", byTotal));
  if (m_pMyChar == nullptr || m_pItemDic == nullptr) return;
  // All seven arrays are read in step for byTotal entries. If any array is null, no item is read,
  // but the bags are still shown again.
  const bool listed = pwItemType != nullptr && pwItemID != nullptr && pdwValue != nullptr && pbyState != nullptr &&
                      pbySlot != nullptr && pbyCount != nullptr && pbyBag != nullptr;
  CharEquip& equip = m_pMyChar->GetEquip();
  for (u32 i = 0; listed && i < byTotal; ++i) {
    const u16 kind = pwItemType[i], number = pwItemID[i];
    const u8 position = pbySlot[i], bag = pbyBag[i];
    if (kind == kSkippedKindA || kind == kSkippedKindB) continue;
    std::unique_ptr<EntItem> item(m_pItemDic->NewItem(kind, number, pdwValue[i], pbyState[i]));
    // Unknown kinds make NewItem return nothing, and they are skipped.
    if (item == nullptr) continue;
    if (item->IsImpType()) {
      // Only the look changes; the item itself is not kept.
      equip.SetDefaultLook(static_cast<u8>(item->GetImpType()), number);
      continue;
    }
    // A bag the panel does not have yet gets its bag item placed first.
    if (!m_BagPanel.HasBag(bag)) {
      if (EntItem* bagItem = equip.GetBag(IsCarriedBag(bag) ? bag : CharEquip::kBagCount)) {
        m_BagPanel.PlaceItem(bagItem);
      }
    }
    item->OnProtocolMainInterfaceInventoryData(pbyCount[i], kind, number, position, 0, bag);
    EntItem* offered = item.get();
    // Details are asked for only when this item itself went in. A stack merge empties item, so
    // neither branch runs. An item with no place is logged and deleted when the loop goes on.
    if (PutIntoOwnBag(bag, position, item) == offered) {
      SendMainInterfaceInventoryDetail(bag, position);
    } else if (item != nullptr) {
      LogItemLine(Tolm::MakeFS("inventory item %u_%u has no place at bag %u, position %u", kind, number, bag,
                               position));
    }
  }
  RefillStatus(m_pMyChar);
  m_BagPanel.ShowBag(0, m_pMyChar);
  m_BagPanel.ShowBag(1, m_pMyChar);
}

void L003_Map::OnProtocolMainInterfaceInventoryDetail(std::uint8_t, std::uint8_t byBag, std::uint8_t bySlot,
                                                      std::uint8_t byState, std::uint16_t wDefense,
                                                      std::uint8_t byCountDice, std::uint8_t byTypeDice,
                                                      std::uint8_t byAddDice, std::uint8_t byValue4,
                                                      std::uint8_t bySpeed, std::uint16_t wValue1,
                                                      std::uint16_t wValue2, std::uint32_t dwValue) {
  if (m_pMyChar == nullptr) return;
  LogItemLine(Tolm::MakeFS("OnProtocolMainInterfaceInventoryDetail : byBag(%d), bySlot(%d)", byBag, bySlot));
  CharEquip& equip = m_pMyChar->GetEquip();
  if (EntItem* item = equip.FindItemByIndex(byBag, bySlot)) {
    ApplyItemDetail(*item, bySlot, byBag,
                    {byState, wDefense, byCountDice, byTypeDice, byAddDice, byValue4, bySpeed, wValue1, wValue2,
                     dwValue});
    // Its element shows it again, only when its bag is the one shown.
    m_BagPanel.PlaceItem(item);
  }
  // The shop's view of bag 1 is refreshed only while window 9100 is active.
  if (IsWindowActive(9100) && equip.GetBag(1) != nullptr) m_ShopPanel.GetBag().ShowBag(1, m_pMyChar);
}

// Using items.

void L003_Map::UseTownPortal() {
  PrintSysMsg(kTownPortalMsg, chat_colour::kBattle);
  m_pMyChar->AddLinkedEffect(kTownPortalEffect);
  PlayItemSound("SE_TOWN_PORTAL");
  // The arrival in the village clears it again.
  m_pMyChar->SetOverStopObject(true);
  const float after = SvrEnv::GetInst()->m_fRevivalAfter;
  // m_fRevivalAfter is truncated, and zero or less gives 0: 2.7 becomes 2.
  SubAutoCreate::Start(kTownPortalEvent, after > 0.0f ? static_cast<u32>(after) : 0);
}

void L003_Map::OnProtocolMainInterfaceUseItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot) {
  // bySuccess 0 means the server accepted the use; any other value leaves the bag as it was.
  if (m_pMyChar == nullptr || bySuccess != 0) return;
  EntItem* rest = nullptr;
  // One piece is taken; rest is what remains of its stack, and it is shown again.
  std::unique_ptr<EntItem> piece = m_pMyChar->GetEquip().TakeItemAt(byBag, bySlot, 1, &rest);
  if (piece == nullptr) return;
  // The scroll starts the portal only when the character is not already over a stop object, so a
  // second scroll before arrival does not start it again.
  if (!m_pMyChar->IsOverStopObject() && piece->GetItemType() == item_rules::kIdentifier &&
      piece->GetItemID() == item_rules::kTownScroll) {
    UseTownPortal();
  }
  ForgetBagItem(piece.get());
  if (rest != nullptr) m_BagPanel.PlaceItem(rest);
}

void L003_Map::OnProtocolMainInterfaceUsePotion(std::uint8_t bySuccess, std::uint32_t nCharID, std::uint8_t byBag,
                                                std::uint8_t bySlot) {
  LogItemLine(Tolm::MakeFS("OnProtocolMainInterfaceUsePotion : bySuccess(%d), byBag(%d), bySlot(%d)", bySuccess,
                           byBag, bySlot));
  if (m_pMyChar == nullptr) return;
  // For another player only an accepted potion matters, and it only gets the effect and sound.
  if (nCharID != m_pMyChar->GetID()) {
    if (bySuccess != 0) return;
    if (auto* other = dynamic_cast<EntChar*>(GetPlayers().FindLive(nCharID, false))) {
      other->AddLinkedEffect(kPotionEffect);
      PlayItemSound("SE_POTION");
    }
    return;
  }
  EntItem* requested = m_BagPanel.GetUsePending().Find(m_pMyChar);
  if (bySuccess != 0) {
    // A refused instant potion comes back; a refused stack use ends, so the
    // next use can be asked for.
    if (!m_Pending.Restore(PendingChanges::kPotionUse)) m_BagPanel.SetUsePending(nullptr);
    return;
  }
  m_pMyChar->AddLinkedEffect(kPotionEffect);
  PlayItemSound("SE_POTION");
  // An instant potion's piece was taken when its use was asked for.
  if (m_Pending.IsPending(PendingChanges::kPotionUse)) {
    m_Pending.Confirm(PendingChanges::kPotionUse);
    return;
  }
  if (requested == nullptr) {
    Kernel::Log("Cannot find requested potion", false);
    return;
  }
  const u16 kind = requested->GetItemType(), number = requested->GetItemID();
  m_QuickSlotPanel.OnItemRemoved(kind, number);
  EntItem* rest = nullptr;
  std::unique_ptr<EntItem> piece =
      m_pMyChar->GetEquip().TakeItemAt(requested->GetBagNumber(), requested->GetSlotIndex(), 1, &rest);
  m_BagPanel.SetUsePending(nullptr);
  if (piece != nullptr) ForgetBagItem(piece.get());
  if (rest != nullptr) m_BagPanel.PlaceItem(rest);
  // Only the two listed potions print the amount message, with the fixed amount kPotionAmount.
  if (number == kFirstPotion || number == kSecondPotion) {
    const u32 message = number == kFirstPotion ? kFirstPotionMsg : kSecondPotionMsg;
    PrintNotice(play_text::SysMsg(message, {m_pMyChar->GetName(), kPotionAmount}));
  }
}

// Moving, dropping, picking up.

void L003_Map::OnProtocolMainInterfaceMoveItemBag(std::uint8_t bySuccess, std::uint8_t bySourceBag, std::uint8_t,
                                                  std::uint8_t byBag, std::uint8_t bySlot) {
  Cursor* cursor = Cursor::GetInst();
  EntItem* carried = cursor->GetItem();
  // Money and bank items on the cursor are answered by their own replies.
  if (carried != nullptr && (carried->GetItemType() == item_rules::kMoney || carried->IsBanked())) carried = nullptr;
  if (bySuccess != 0) {
    if (carried != nullptr) {
      carried->PlaySnd(kDropSound);
      // Back to its own place; one that fits nowhere stays on the cursor.
      PutCarriedBack();
    } else {
      m_BagPanel.ClearEquipColours();
    }
    return;
  }
  if (carried != nullptr && m_pMyChar != nullptr) {
    const u8 fromBag = carried->GetBagNumber();
    const u32 fromPlace = carried->GetSlotIndex();
    // The cursor's pointer is taken over here, and the cursor is cleared.
    std::unique_ptr<EntItem> item(carried);
    cursor->Clear();
    item->PlaySnd(kDropSound);
    // A stack piece moves as a single item.
    if (item->IsDupItem()) item->SetDupNum(1);
    item->SetBagNumber(byBag);
    item->SetItemIndex(bySlot);
    if (PutIntoOwnBag(byBag, bySlot, item) != nullptr) {
      RefillStatus(m_pMyChar);
      m_BagPanel.ShowBag(byBag, m_pMyChar);
      SendMainInterfaceInventoryDetail(byBag, bySlot);
      // A move into or out of bag 0 asks for fresh status.
      if (bySourceBag == 0 || byBag == 0) SendCharacterStatusData();
    } else {
      // A place the bag cannot take: the item keeps the one it came from.
      LogItemLine(Tolm::MakeFS("moved item has no place at bag %u, position %u", byBag, bySlot));
      item->SetBagNumber(fromBag);
      item->SetItemIndex(static_cast<u16>(fromPlace));
      cursor->SetItem(item.release());
      PutCarriedBack();
    }
  }
  m_BagPanel.ClearEquipColours();
}

// Every reply uses up the oldest kept drop. On success it is deleted when dropped goes out of
// scope. A refusal puts it back, or else onto the cursor or into a bag; failing both, it is logged
// and deleted.
void L003_Map::OnProtocolMainInterfaceDropDownItemMap(std::uint8_t bySuccess) {
  m_BagPanel.ClearEquipColours();
  std::unique_ptr<EntItem> dropped = TakeDroppedItem();
  if (dropped == nullptr || bySuccess == 0) return;
  // Refused: the item was never on the ground.
  const u16 kind = dropped->GetItemType(), number = dropped->GetItemID();
  // A refused item counts for the quick slots again.
  if (kind != item_rules::kMoney) m_QuickSlotPanel.OnItemAdded(kind, number);
  if (PutBackItem(dropped) || KeepItemSomewhere(dropped)) return;
  Kernel::Log(Tolm::MakeFS("refused drop of item %u_%u: no place to put it back", kind, number).c_str(), false);
}

// A refusal restores the pending money-out; success confirms it and sets the purse to the server's
// amount.
void L003_Map::OnProtocolMainInterfaceDropDownMoney(std::uint8_t bySuccess, std::uint32_t nMoney) {
  if (bySuccess != 0) {
    m_Pending.Restore(PendingChanges::kMoneyOut);
  } else {
    m_Pending.Confirm(PendingChanges::kMoneyOut);
    if (m_pMyChar != nullptr) {
      m_pMyChar->GetStatus().SetMoney(nMoney);
      m_BagPanel.SetMoney(nMoney);
    }
  }
  // The coins that stood for the amount are done with either way: the purse
  // holds the money.
  if (!m_DroppedItems.empty() && m_DroppedItems.front() != nullptr &&
      m_DroppedItems.front()->GetItemType() == item_rules::kMoney) {
    TakeDroppedItem();
  }
}

void L003_Map::OnProtocolActionGetItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot,
                                       std::uint8_t, std::uint32_t nMapItemID) {
  LogItemLine(Tolm::MakeFS("OnProtocolActionGetItem : bySuccess(%d) nMapItemID(%u)", bySuccess, nMapItemID));
  if (m_pMyChar == nullptr || bySuccess != 0) return;
  SvrLand* land = SvrLand::GetInst();
  EntBase* ground = land != nullptr ? land->RemoveItem(nMapItemID) : nullptr;
  if (ground == nullptr) return;
  // The ground object leaves the land and the environment list before this code takes ownership of
  // it. An object that is not an item is deleted.
  m_EnvObjList.Remove(ground);
  std::unique_ptr<EntItem> item(dynamic_cast<EntItem*>(ground));
  if (item == nullptr) {
    delete ground;
    return;
  }
  const u16 kind = item->GetItemType(), number = item->GetItemID();
  m_QuickSlotPanel.OnItemAdded(kind, number);
  CharStatus& status = m_pMyChar->GetStatus();
  if (kind == item_rules::kMoney) {
    // A purse at its top stays there rather than wrapping round to little.
    const u32 room = 0xFFFFFFFFu - status.GetMoney();
    // With money 0xFFFFFF00 and 0x200 coins, room is 0xFF, so only 0xFF is added.
    status.AddMoney(number < room ? number : room);
    m_BagPanel.SetMoney(status.GetMoney());
    PrintNotice(play_text::SysMsg(kMoneyPickedMsg, {m_pMyChar->GetName(), u32{number}}));
    return;
  }
  item->SetBagNumber(byBag);
  item->SetItemIndex(bySlot);
  EntItem* offered = item.get();
  EntItem* holder = PutIntoOwnBag(byBag, bySlot, item);
  // When the exact place refuses, AddItem tries any free place in that carried bag.
  if (holder == nullptr && IsCarriedBag(byBag)) holder = m_pMyChar->GetEquip().AddItem(byBag, item);
  // The sound and the detail request come only when the item itself went in; a stack merge gets
  // neither.
  if (holder == offered) {
    PlayItemSound("SE_ITEM_CATCH");
    SendMainInterfaceInventoryDetail(byBag, bySlot);
  } else if (holder == nullptr && !KeepItemSomewhere(item)) {
    Kernel::Log(Tolm::MakeFS("picked-up item %u_%u has no place", kind, number).c_str(), false);
  }
  if (IsCarriedBag(byBag)) m_BagPanel.ShowBag(byBag, m_pMyChar);
}

void L003_Map::OnProtocolMainInterfaceSetRareItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot) {
  if (bySuccess != 0) return;
  Cursor* cursor = Cursor::GetInst();
  // On success the item on the cursor is used up and deleted.
  if (EntItem* used = cursor->GetItem()) {
    cursor->Clear();
    delete used;
  }
  if (m_pMyChar == nullptr) return;
  if (EntItem* item = m_pMyChar->GetEquip().FindItem(byBag, bySlot)) item->SetRare(0, 1);
  if (IsCarriedBag(byBag)) m_BagPanel.ShowBag(byBag, m_pMyChar);
  PlayItemSound("SE_RAREITEM");
}
