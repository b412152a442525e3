// The bank: its list and money, each item's details, and the moves between
// the bag and the bank. A bank slot is emptied onto the cursor before the
// server answers a move out of it; a refused move leaves the item there,
// and the next click on the world puts it back into its slot.
#include <memory>

#include "Cursor.h"
#include "Dwarf_T.h"
#include "EntItem.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "StrHelpers.h"
#include "catalogue/ItemDic.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "play/ItemDetail.h"
#include "play/ItemRules.h"

namespace {

constexpr u32 kMsgBankClosed = 78;
constexpr u8 kBankListClosed = 1;
constexpr u8 kBankPlaceFlag = 1;
constexpr u8 kNotInBank = 200;
constexpr unsigned short kDropSound = 1;

bool IsBankListed(u16 kind, u16 number, u8 present) {
  return kind == item_rules::kMoney ? number != 0 : present != 0;
}

void LogRefusedPlace(u32 place) {
  Kernel::Log(Tolm::MakeFS("Bank place %d cannot take the item", place).c_str(), false);
}

}  // namespace

void L003_Map::OnProtocolBankList(std::uint8_t bySuccess, std::uint32_t nMoney, std::uint8_t byTotal,
                                  const std::uint8_t* pbyPlace, const std::uint8_t* pbyPresent,
                                  const std::uint16_t* pwItemType, const std::uint16_t* pwItemID,
                                  const std::uint32_t* pdwValue, const std::uint8_t* pbyCount) {
  if (m_pMyChar == nullptr) return;
  if (bySuccess != 0) {
    if (bySuccess == kBankListClosed) ShowSysMsg(kMsgBankClosed);
    m_BankPanel.SetListRequested(false);
    return;
  }
  for (u32 i = 0; i < byTotal; ++i) {
    if (!IsBankListed(pwItemType[i], pwItemID[i], pbyPresent[i])) continue;
    std::unique_ptr<EntItem> item(
        m_pItemDic != nullptr ? m_pItemDic->NewItem(pwItemType[i], pwItemID[i], pdwValue[i], pbyCount[i]) : nullptr);
    if (item == nullptr) return;
    const u8 place = pbyPlace[i];
    // The list is what the bank holds: it replaces what the place showed.
    m_BankPanel.ClearItem(place).reset();
    EntItem* kept = m_BankPanel.SetItem(item, place);
    if (kept == nullptr) {
      LogRefusedPlace(place);
      continue;
    }
    kept->SetBanked(true);
    kept->SetBankSlotIndex(place);
    if (kept->GetItemType() != item_rules::kMoney) SendBankItemDetail(place);
  }
  m_BankPanel.SetMoney(nMoney);
  m_BankPanel.Open(0);
}

void L003_Map::OnProtocolBankItemDetail(std::uint8_t byPlace, std::uint8_t byState, std::uint16_t wDefense,
                                        std::uint8_t byCountDice, std::uint8_t byTypeDice, std::uint8_t byAddDice,
                                        std::uint8_t byValue4, std::uint8_t bySpeed, std::uint16_t wValue1,
                                        std::uint16_t wValue2, std::uint32_t dwValue) {
  if (!PlayerList::IsLive(m_pMyChar)) return;
  EntItem* item = m_BankPanel.GetItem(byPlace);
  if (item == nullptr) return;
  const ItemDetailBlock block{byState, wDefense, byCountDice, byTypeDice, byAddDice,
                              byValue4, bySpeed,  wValue1,     wValue2,    dwValue};
  ApplyItemDetail(*item, byPlace, kBankPlaceFlag, block);
  const u32 page = byPlace / BankPanel::kPageSlots;
  if (page == m_BankPanel.GetPage()) {
    ReshowItem(BankPanel::kFirstElement + byPlace - page * BankPanel::kPageSlots, item);
  }
}

void L003_Map::OnProtocolBankMoveBagToBank(std::uint8_t bySuccess, std::uint8_t, std::uint8_t,
                                           std::uint8_t byPlace) {
  if (m_pMyChar == nullptr || bySuccess != 0) return;
  Cursor* cursor = Cursor::GetInst();
  EntItem* carried = cursor->GetItem();
  if (carried == nullptr || carried->IsBanked()) return;
  std::unique_ptr<EntItem> item(carried);
  cursor->Clear();
  EntItem* kept = m_BankPanel.SetItem(item, byPlace);
  if (kept == nullptr) {
    // A place beyond the bank or one already taken: the item stays on the
    // cursor, where the player can put it back.
    LogRefusedPlace(byPlace);
    cursor->SetItem(item.release());
    return;
  }
  kept->SetBanked(true);
  kept->SetBankSlotIndex(byPlace);
}

void L003_Map::OnProtocolBankMoveBankToBag(std::uint8_t bySuccess, std::uint8_t, std::uint8_t byBag,
                                           std::uint8_t bySlot) {
  if (m_pMyChar == nullptr || bySuccess != 0) return;
  Cursor* cursor = Cursor::GetInst();
  EntItem* carried = cursor->GetItem();
  if (carried == nullptr || !carried->IsBanked() || carried->GetItemType() == item_rules::kMoney) return;
  std::unique_ptr<EntItem> item(carried);
  cursor->Clear();
  item->SetBanked(false);
  item->SetBankSlotIndex(kNotInBank);
  item->SetBagNumber(byBag);
  item->SetItemIndex(bySlot);
  item->SetSlotIndex(bySlot);
  item->PlaySnd(kDropSound);
  item->SetDupNum(1);
  // The place may hold a stack of the item, which it then joins.
  if (PutIntoOwnBag(byBag, bySlot, item) == nullptr) {
    // No such place on this side: the item stays on the cursor rather than go.
    Kernel::Log(Tolm::MakeFS("No bag place for a bank item at bag(%d) slot(%d)", byBag, bySlot).c_str(), false);
    cursor->SetItem(item.release());
    return;
  }
  RefillStatus(m_pMyChar);
  m_BagPanel.ShowBag(byBag, m_pMyChar);
  SendMainInterfaceInventoryDetail(byBag, bySlot);
  if (byBag == 0) SendCharacterStatusData();
}

void L003_Map::OnProtocolBankMoveBankToBank(std::uint8_t bySuccess, std::uint8_t, std::uint8_t byTargetPlace) {
  if (m_pMyChar == nullptr || bySuccess != 0) return;
  Cursor* cursor = Cursor::GetInst();
  EntItem* carried = cursor->GetItem();
  if (carried == nullptr || !carried->IsBanked()) return;
  // The source place was emptied when the item was lifted out of it.
  std::unique_ptr<EntItem> item(carried);
  cursor->Clear();
  const u32 source = item->GetBankSlotIndex();
  EntItem* kept = m_BankPanel.SetItem(item, byTargetPlace);
  if (kept == nullptr) {
    // A place beyond the bank or one already taken: cleared from the cursor
    // the item would be lost, so it goes back where it came from, or stays
    // on the cursor when that place is taken too.
    LogRefusedPlace(byTargetPlace);
    if (m_BankPanel.SetItem(item, source) == nullptr) cursor->SetItem(item.release());
    return;
  }
  kept->SetBanked(true);
  kept->SetBankSlotIndex(byTargetPlace);
}

void L003_Map::OnProtocolBankReceiptMoney(std::uint8_t bySuccess, std::uint32_t nMoney, std::uint32_t nBankMoney) {
  if (m_pMyChar == nullptr || bySuccess != 0) return;
  m_pMyChar->GetStatus().SetMoney(nMoney);
  m_BagPanel.SetMoney(nMoney);
  m_BankPanel.SetMoney(nBankMoney);
}

void L003_Map::OnProtocolBankPaymentMoney(std::uint8_t bySuccess, std::uint32_t nMoney, std::uint32_t nBankMoney) {
  OnProtocolBankReceiptMoney(bySuccess, nMoney, nBankMoney);
}
