// The shop from the server: its list and the details of each item, and the
// answers to buying and selling, with the money the server keeps.
#include <cstdint>
#include <memory>

#include "Dwarf_T.h"
#include "EntItem.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "StrHelpers.h"
#include "catalogue/ItemDic.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "play/ItemDetail.h"

namespace {

// Sound number given to EntItem::PlaySnd both when a bought item arrives and when a sold piece
// leaves.
constexpr u8 kShopDropSound = 1;
// The item keeps its price in 16 bits: a dearer one shows the most it can.
constexpr u32 kMostPrice = 0xFFFF;

// All four shop handlers log through this, so each one logs its call before any check can end it.
void LogShopLine(const std::string& line) { Kernel::Log(line.c_str(), true); }

}  // namespace

void L003_Map::OnProtocolTradeShopItemList(std::uint8_t bySuccess, std::uint8_t byTotal,
                                           const std::uint16_t* pwItemType, const std::uint16_t* pwItemID,
                                           const std::uint32_t* pdwValue, const std::uint8_t* pbyCount,
                                           const std::uint32_t* pnPrice) {
  LogShopLine(Tolm::MakeFS("OnProtocolTradeShopItemList : bySuccess(%d) byTotal(%d)", bySuccess, byTotal));
  // A list is taken only when bySuccess is zero, and only if a catalogue exists to make the items.
  if (bySuccess != 0 || m_pItemDic == nullptr) return;
  if (pwItemType == nullptr || pwItemID == nullptr || pdwValue == nullptr || pbyCount == nullptr || pnPrice == nullptr)
    return;
  // Each of the five arrays must hold at least byTotal entries, since all of them are read at the
  // same i.
  for (u32 i = 0; i < byTotal; ++i) {
    const u16 kind = pwItemType[i], number = pwItemID[i];
    std::unique_ptr<EntItem> item(m_pItemDic->NewItem(kind, number, pdwValue[i], pbyCount[i]));
    // The list stops at the first item the catalogue does not know.
    if (item == nullptr) break;
    // Example: a price of 70000 shows as 65535, and a price of 500 stays 500.
    const u32 price = pnPrice[i] < kMostPrice ? pnPrice[i] : kMostPrice;
    item->OnProtocolCommerceBuy(1, kind, number, nullptr, static_cast<u16>(price), 0, 0, 0, 0, 0, 0, 0);
    // The count taken before AddItem is the new item's list index. With three items already
    // listed, this one is index 3, and its details are asked for under that number.
    // OnProtocolTradeShopItemDetail gets the number back as byIndex.
    const size_t index = m_ShopPanel.GetItemCount();
    // The request carries the index as one byte, so items past index 255 are listed without their
    // details being asked for.
    if (index <= 0xFF) {
      SendTradeShopItemDetail(static_cast<u16>(m_ShopPanel.GetShopId()), static_cast<u8>(index));
    }
    m_ShopPanel.AddItem(std::move(item));
  }
}

void L003_Map::OnProtocolTradeShopItemDetail(std::uint16_t, std::uint8_t byIndex, std::uint8_t byState,
                                             std::uint16_t wDefense, std::uint8_t byCountDice,
                                             std::uint8_t byTypeDice, std::uint8_t byAddDice, std::uint8_t byValue4,
                                             std::uint8_t bySpeed, std::uint16_t wValue1, std::uint16_t wValue2,
                                             std::uint32_t dwValue) {
  // Details that arrive after the shop window has closed are dropped.
  if (!IsWindowActive(ShopPanel::kWindow)) return;
  // The index counts the whole list; the page shown may be another.
  EntItem* item = m_ShopPanel.GetListedItem(byIndex);
  if (item == nullptr) return;
  // The item gets its details before the page check, so an item on another page still has them
  // when its page is shown.
  ApplyItemDetail(*item, byIndex, 0,
                  {byState, wDefense, byCountDice, byTypeDice, byAddDice, byValue4, bySpeed, wValue1, wValue2,
                   dwValue});
  // Page p shows list indices from p*kPageItems up to, but not including, (p+1)*kPageItems. Only
  // those items have a slot to refresh.
  const u32 first = m_ShopPanel.GetPage() * ShopPanel::kPageItems;
  if (byIndex < first || byIndex >= first + ShopPanel::kPageItems) return;
  // The slot is kFirstShopSlot plus the item's place on the page. For example, the second item on
  // the page goes to kFirstShopSlot + 1.
  if (Dwarf_T* element = m_Interface.Get_Deco(ShopPanel::kFirstShopSlot + byIndex - first)) {
    element->Set_ItemCmcl(item);
  }
}

void L003_Map::OnProtocolTradeBuyShopItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot,
                                          std::uint8_t, std::uint16_t wItemType, std::uint16_t wItemID,
                                          std::uint32_t dwValue, std::uint8_t byCount, std::uint32_t nMoney) {
  LogShopLine(Tolm::MakeFS("OnProtocolTradeBuyShopItem : bySuccess(%d) nMoney(%u)", bySuccess, nMoney));
  if (m_pMyChar == nullptr) return;
  // The panel is made ready before the success check, so a refused purchase also frees it.
  m_ShopPanel.SetReady(true);
  if (bySuccess != 0) return;
  m_QuickSlotPanel.OnItemAdded(wItemType, wItemID);
  BagPanel& shopBag = m_ShopPanel.GetBag();
  // The money comes from the server's answer, not from subtracting a price.
  m_pMyChar->GetStatus().SetMoney(nMoney);
  m_BagPanel.SetMoney(nMoney);
  std::unique_ptr<EntItem> item(m_pItemDic != nullptr ? m_pItemDic->NewItem(wItemType, wItemID, dwValue, byCount)
                                                      : nullptr);
  if (item != nullptr) {
    item->SetItemIndex(bySlot);
    item->SetBagNumber(byBag);
    item->PlaySnd(kShopDropSound);
    // The raw pointer is kept before PutIntoOwnBag is called, because that call receives the
    // owning pointer and may take it. Comparing against it tells whether the bought item itself
    // got the place.
    EntItem* bought = item.get();
    EntItem* holder = PutIntoOwnBag(byBag, bySlot, item);
    // When the holder is the bought item, its details are asked for and it is shown in both bags.
    // Any other non-null holder leaves the panels unchanged.
    if (holder == bought) {
      SendMainInterfaceInventoryDetail(byBag, bySlot);
      m_BagPanel.PlaceItem(holder);
      m_BagPanel.SetMoney(nMoney);
      shopBag.PlaceItem(holder);
    } else if (holder == nullptr) {
      LogShopLine(Tolm::MakeFS("bought item %u_%u has no place at bag %u, position %u", wItemType, wItemID, byBag,
                               bySlot));
      // With no holder, the item goes to KeepItemSomewhere instead of being dropped.
      KeepItemSomewhere(item);
    }
  }
  // The shop's bag shows the new money even when no item could be made.
  shopBag.SetMoney(nMoney);
  m_ShopPanel.Recolour();
}

void L003_Map::OnProtocolTradeSellShopItem(std::uint8_t bySuccess, std::uint8_t byBag, std::uint8_t bySlot,
                                           std::uint8_t, std::uint32_t nMoney) {
  LogShopLine(Tolm::MakeFS("OnProtocolTradeSellShopItem : bySuccess(%d) nMoney(%u)", bySuccess, nMoney));
  // As with buying, a refused sale also makes the panel ready again.
  m_ShopPanel.SetReady(true);
  if (m_pMyChar == nullptr || bySuccess != 0) return;
  EntItem* rest = nullptr;
  // One piece is taken from the bag slot, and rest receives whatever is left there.
  std::unique_ptr<EntItem> piece = m_pMyChar->GetEquip().TakeItemAt(byBag, bySlot, 1, &rest);
  if (piece != nullptr) {
    piece->PlaySnd(kShopDropSound);
    // A stack that keeps pieces stays shown; an emptied place is let go of.
    if (!piece->IsDupItem() || rest == nullptr) ForgetBagItem(piece.get());
  }
  BagPanel& shopBag = m_ShopPanel.GetBag();
  // All three displays take the server's money, even when no piece was found at the slot.
  m_pMyChar->GetStatus().SetMoney(nMoney);
  m_BagPanel.SetMoney(nMoney);
  shopBag.SetMoney(nMoney);
  m_ShopPanel.Recolour();
}
