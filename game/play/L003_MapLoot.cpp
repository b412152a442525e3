// The loot of a dead NPC: its list, each item's details and the items
// picked up (by the own character or by a party member); and the money and
// bag rules the loot, bank and exchange handlers share.
#include <limits>
#include <memory>

#include "ChatColours.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "EntItem.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "StrHelpers.h"
#include "SvrPlaySound.h"
#include "catalogue/ItemDic.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "panel/PanelIds.h"
#include "play/ItemDetail.h"
#include "play/ItemRules.h"
#include "play/PlayText.h"

namespace {

// Message numbers for play_text::SysMsg: the money and item notices fill them with the picker's
// name and the amount or item name.
constexpr u32 kMsgMoneyPickedUp = 29;
constexpr u32 kMsgNoLoot = 35;
constexpr u32 kMsgItemPickedUp = 36;
// Place flag passed to ApplyItemDetail, together with the loot slot, for loot details.
constexpr u8 kLootPlaceFlag = 1;

void PlayLootSound(const char* name) {
  if (SvrPlaySound* sound = SvrPlaySound::GetInst()) sound->PlaySound(name, 1, 0);
}

// A loot, bank or exchange list names an item when it is money of some
// amount, or another kind marked present.
bool IsListed(u16 kind, u16 number, u8 present) {
  // For money the amount travels in the number field, so an entry of zero coins is not listed.
  return kind == item_rules::kMoney ? number != 0 : present != 0;
}

}  // namespace

// Adds money clamped so the total stays within u32: with 4294967000 held and 500 gained, room is
// 295, so only 295 is added. The bag panel then shows the new total.
void L003_Map::GainMoney(u32 amount) {
  if (m_pMyChar == nullptr) return;
  CharStatus& status = m_pMyChar->GetStatus();
  const u32 room = std::numeric_limits<u32>::max() - status.GetMoney();
  status.AddMoney(amount < room ? amount : room);
  m_BagPanel.SetMoney(status.GetMoney());
}

void L003_Map::PrintMoneyNotice(u32 amount) {
  const std::string own = m_pMyChar != nullptr ? m_pMyChar->GetName() : std::string();
  m_ChatBox.GetConsole().AddMsg(play_text::SysMsg(kMsgMoneyPickedUp, {own, amount}).c_str(), chat_colour::kNotice);
}

void L003_Map::PrintPickUpNotice(const std::string& who, const std::string& itemName) {
  m_ChatBox.GetConsole().AddMsg(play_text::SysMsg(kMsgItemPickedUp, {who, itemName}).c_str(), chat_colour::kNotice);
}

// Places a new item at the server's bag and position, falling back to any place of that bag when
// asked. It returns true only when the given item itself was placed. In that case the index
// follows the slot actually used, and the server is asked for the item's details. If nothing took
// the item, it is kept elsewhere or destroyed, so callers copy what they need before calling.
bool L003_Map::ReceiveIntoBag(std::unique_ptr<EntItem>& item, u8 bag, u8 position, bool anyPlaceOfBag) {
  if (item == nullptr || m_pMyChar == nullptr) return false;
  EntItem* raw = item.get();
  raw->SetBagNumber(bag);
  raw->SetItemIndex(position);
  raw->SetSlotIndex(position);
  EntItem* holder = PutIntoOwnBag(bag, position, item);
  if (holder == nullptr && anyPlaceOfBag) holder = m_pMyChar->GetEquip().AddItem(bag, item);
  if (holder == raw) {
    raw->SetItemIndex(static_cast<u16>(raw->GetSlotIndex()));
    SendMainInterfaceInventoryDetail(raw->GetBagNumber(), static_cast<u8>(raw->GetSlotIndex()));
    return true;
  }
  if (holder != nullptr) return false;
  // The server put it where this side has no room: the two are out of step.
  // The item is kept where the player finds it rather than lost.
  Kernel::Log(Tolm::MakeFS("No bag place for an item at bag(%d) slot(%d)", bag, position).c_str(), false);
  if (!KeepItemSomewhere(item)) item.reset();
  return false;
}

void L003_Map::ReshowItem(u32 id, EntItem* item) {
  if (Dwarf_T* element = m_Interface.Get_Deco(id)) element->Set_Item(item);
}

// Rebuilds the loot window from the server's parallel arrays, each byTotal long. Entry i goes to
// loot place i, so skipped entries leave gaps and the places keep matching the server's slot
// numbers.
void L003_Map::OnProtocolNPCLootItemList(std::uint8_t bySuccess, std::uint8_t byTotal, const std::uint8_t* pbyState,
                                         const std::uint16_t* pwItemType, const std::uint16_t* pwItemID,
                                         const std::uint32_t* pdwValue, const std::uint8_t* pbyCount) {
  Kernel::Log(Tolm::MakeFS("OnProtocolNPCLootItemList : bySuccess(%d) byTotal(%d)", bySuccess, byTotal).c_str(), true);
  if (!PlayerList::IsLive(m_pMyChar)) return;
  if (bySuccess != 0) {
    PrintSysMsg(kMsgNoLoot, chat_colour::kNotice);
    return;
  }
  const u32 target = m_pMyChar->GetLootTarget();
  // The list is the whole loot of the target: what an earlier list showed goes.
  m_LootPanel.Reset();
  for (u32 i = 0; i < byTotal; ++i) {
    if (!IsListed(pwItemType[i], pwItemID[i], pbyState[i])) continue;
    std::unique_ptr<EntItem> item(
        m_pItemDic != nullptr ? m_pItemDic->NewItem(pwItemType[i], pwItemID[i], pdwValue[i], pbyCount[i]) : nullptr);
    // A failed item creation ends the handling here, before the NPC key is set and before the
    // window is opened.
    if (item == nullptr) return;
    const bool money = item->GetItemType() == item_rules::kMoney;
    EntItem* kept = m_LootPanel.SetItem(i, item);
    if (kept == nullptr) {
      // The loot window has twelve places; an item beyond them cannot be
      // shown or picked up.
      Kernel::Log(Tolm::MakeFS("Loot place %d is beyond the loot window", i).c_str(), false);
      continue;
    }
    kept->SetItemIndex(static_cast<u16>(i));
    // Money needs no details. Every other item asks the server, whose answer arrives in
    // OnProtocolNPCLootItemDetail for the same place.
    if (!money) SendNPCLootItemDetail(target, static_cast<u8>(i));
  }
  // A list for another NPC while the window is open belongs to that NPC:
  // its pick-ups must name it.
  m_LootPanel.SetNpcKey(target);
  if (Dwarf_W* window = m_Interface.Get_Wnd(panel_ids::kLootWindow); window != nullptr && !window->IsActive()) {
    window->Set_Active(1);
  }
}

// Fills in a listed item's details. Answers are dropped once the window is closed or the place is
// empty. The element for place n is kFirstElement plus n.
void L003_Map::OnProtocolNPCLootItemDetail(std::uint8_t byLootSlot, std::uint8_t byState, std::uint16_t wDefense,
                                           std::uint8_t byCountDice, std::uint8_t byTypeDice, std::uint8_t byAddDice,
                                           std::uint8_t byValue4, std::uint8_t bySpeed, std::uint16_t wValue1,
                                           std::uint16_t wValue2, std::uint32_t dwValue) {
  if (!PlayerList::IsLive(m_pMyChar) || !IsWindowActive(panel_ids::kLootWindow)) return;
  EntItem* item = m_LootPanel.FindItemAt(byLootSlot);
  if (item == nullptr) return;
  const ItemDetailBlock block{byState, wDefense, byCountDice, byTypeDice, byAddDice,
                              byValue4, bySpeed,  wValue1,     wValue2,    dwValue};
  ApplyItemDetail(*item, byLootSlot, kLootPlaceFlag, block);
  ReshowItem(LootPanel::kFirstElement + byLootSlot, item);
}

// Handles a pick-up by anyone from any NPC, and ignores failures. Money picked up by others is not
// shown, and only the own character's money changes the purse.
void L003_Map::OnProtocolNPCGetLootItem(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nNPCID,
                                        std::uint8_t byLootSlot, std::uint8_t byBag, std::uint8_t bySlot,
                                        std::uint8_t, std::uint16_t wItemType, std::uint16_t wItemID,
                                        std::uint32_t dwValue, std::uint8_t byCount) {
  Kernel::Log(Tolm::MakeFS("OnProtocolNPCGetLootItem : bySuccess(%d) nID(%d) nNPCID(%d) byLootSlot(%d) bySlot(%d)",
                           bySuccess, nID, nNPCID, byLootSlot, bySlot)
                  .c_str(),
              true);
  if (!PlayerList::IsLive(m_pMyChar) || bySuccess != 0) return;
  const bool money = wItemType == item_rules::kMoney;
  const bool own = nID == m_pMyChar->GetID();
  const bool shownNpc = m_LootPanel.GetNpcKey() == nNPCID;
  if (own && money) {
    // The coins are looked for only when the picked NPC is the one shown. In a party of two or
    // more, money from an NPC that is not shown is still gained and reported.
    EntItem* coins = shownNpc ? m_LootPanel.FindItem(item_rules::kMoney, wItemID) : nullptr;
    if (coins != nullptr || PartyMemberCount() >= 2) {
      PlayLootSound("SE_GOLD");
      GainMoney(wItemID);
      m_LootPanel.RemoveItem(coins).reset();
      PrintMoneyNotice(wItemID);
    }
  } else if (own) {
    std::unique_ptr<EntItem> item = m_LootPanel.RemoveItem(m_LootPanel.FindItem(wItemType, wItemID));
    // If the loot window does not hold the item, it is built from the server's data so that the
    // bag still gets it.
    if (item == nullptr && m_pItemDic != nullptr) item.reset(m_pItemDic->NewItem(wItemType, wItemID, dwValue, byCount));
    if (item != nullptr) {
      // The name is copied first because ReceiveIntoBag may hand the item to the bag or destroy
      // it.
      const std::string name = item->GetName();
      ReceiveIntoBag(item, byBag, bySlot);
      PlayLootSound("SE_ITEM_CATCH");
      m_BagPanel.ShowBag(byBag, m_pMyChar);
      PrintPickUpNotice(m_pMyChar->GetName(), name);
    }
  } else if (!money) {
    const PartyMember* member = m_PartyPanel.FindMember(nID);
    // A party member's pick-up removes the item from the window only when the window is open on
    // the same NPC.
    EntItem* looted =
        IsWindowActive(panel_ids::kLootWindow) && shownNpc ? m_LootPanel.FindItem(wItemType, wItemID) : nullptr;
    if (looted != nullptr) {
      PlayLootSound("SE_ITEM_CATCH");
      if (member != nullptr) PrintPickUpNotice(member->strName, looted->GetName());
      m_LootPanel.RemoveItem(looted).reset();
    } else if (PartyMemberCount() >= 2) {
      PlayLootSound("SE_ITEM_CATCH");
      if (member != nullptr && m_pItemDic != nullptr) {
        std::unique_ptr<EntItem> named(m_pItemDic->NewItem(wItemType, wItemID, dwValue, byCount));
        if (named != nullptr) PrintPickUpNotice(member->strName, named->GetName());
      }
    }
  }
  // Colours are cleared after every successful message, whichever branch ran.
  m_LootPanel.ClearColours();
  m_BagPanel.ClearEquipColours();
}
