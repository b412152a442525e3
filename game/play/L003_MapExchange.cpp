// The exchange with another player: the request's answer, the offers of
// both sides, the end (done or cancelled) and the items received.
#include <memory>

#include "Dwarf_T.h"
#include "EntItem.h"
#include "Kernel.h"
#include "L003_Map.h"
#include "StrHelpers.h"
#include "SvrPlaySound.h"
#include "catalogue/ItemDic.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "play/ItemDetail.h"
#include "play/ItemRules.h"

namespace {

// Follows a trade with another player through the server's replies. An accepted request opens
// m_ExchangePanel with the partner found in the player list. Each offer reply records the
// partner's item or money, or, for the own side, takes money from the purse or returns a refused
// item to its bag. The end reply pays out the partner's money when the trade is done. Any other
// ending returns the own items and money. Both then close the panel and the window. Items received
// later arrive as a list placed into bags, and money items are paid out directly.
constexpr u32 kRequestWindow = 9600;
constexpr u32 kMessageBoxWindow = 998;
constexpr u32 kMsgRefused = 64;
constexpr u32 kMsgCancelled = 65;
constexpr u32 kMsgFailed = 67;
constexpr u32 kMsgDone = 82;
// Results of the end reply. kPartnerAgreed leaves the exchange open, and any value not listed also
// ends it with the message box window.
constexpr u8 kExchangeDone = 0;
constexpr u8 kCancelledByPlayer = 1;
constexpr u8 kPartnerAgreed = 2;
constexpr u8 kExchangeFailed = 3;
// Values passed to Set_Event or read from GetState of the agree and cancel buttons.
constexpr u8 kButtonEnabled = 0;
constexpr u8 kButtonPressed = 1;
constexpr u8 kButtonDisabled = 3;
constexpr u8 kOfferPlaceFlag = 0;
constexpr u8 kFirstCarriedBag = 1;

void PlayCatchSound() {
  if (SvrPlaySound* sound = SvrPlaySound::GetInst()) sound->PlaySound("SE_ITEM_CATCH", 1, 0);
}

}  // namespace

void L003_Map::EnableExchangeButtons() {
  for (u32 id : {ExchangePanel::kAgreeButton, ExchangePanel::kCancelButton}) {
    if (Dwarf_T* button = m_Interface.Get_Deco(id)) button->Set_Event(kButtonEnabled);
  }
}

// Tries the item's old bag and slot, and the true flag lets any free slot of that bag take it. The
// sound plays only when the item was placed. A null item, or no own character, does nothing.
void L003_Map::ReturnOffer(std::unique_ptr<EntItem> item) {
  if (item == nullptr || m_pMyChar == nullptr) return;
  const u8 bag = item->GetBagNumber();
  const u8 position = static_cast<u8>(item->GetSlotIndex());
  // Its place may have been taken meanwhile: then any free place of its bag.
  if (ReceiveIntoBag(item, bag, position, true)) PlayCatchSound();
}

void L003_Map::OnProtocolExchangeRequest(std::uint8_t bySuccess, std::uint32_t nID) {
  SetWindowActive(kRequestWindow, false);
  if (bySuccess != 0) {
    ShowSysMsg(kMsgRefused);
    return;
  }
  // The partner is looked up in m_PlayerList[0] without the live check that the combat handlers
  // use.
  const EntBase* partner = m_PlayerList[0].Find(nID);
  if (partner == nullptr) return;
  m_ExchangePanel.Open(0);
  m_ExchangePanel.SetPartner(nID, partner->GetName().c_str());
  m_ExchangePanel.SetStatusText(m_pMyChar != nullptr ? m_pMyChar->GetName().c_str() : "");
}

void L003_Map::OnProtocolExchangePutUpItem(std::uint8_t bySuccess, std::uint32_t nID, std::uint8_t, std::uint8_t,
                                           std::uint8_t byIndex, std::uint8_t, std::uint16_t wItemType,
                                           std::uint16_t wItemID, std::uint32_t dwValue, std::uint8_t byCount) {
  if (bySuccess != 0) {
    // The own offer was shown before the server took it: a refusal puts it
    // back into the bag, or a finished exchange would give it away.
    ReturnOffer(m_ExchangePanel.RemoveMyItem(byIndex));
    return;
  }
  // Offers from anyone but the partner are ignored, yet the buttons are still re-enabled below.
  if (nID == m_ExchangePanel.GetPartnerId() && m_pItemDic != nullptr) {
    std::unique_ptr<EntItem> item(m_pItemDic->NewItem(wItemType, wItemID, dwValue, byCount));
    // A closed exchange or an index beyond its ten offers refuses the item: it goes.
    if (item != nullptr && m_ExchangePanel.SetTheirItem(byIndex, item) != nullptr) {
      SendExchangeItemDetail(byIndex);
    }
  }
  // Each change of an offer re-enables agree and cancel, undoing an agree button disabled earlier.
  EnableExchangeButtons();
}

void L003_Map::OnProtocolExchangeItemDetail(std::uint8_t bySuccess, std::uint8_t byIndex, std::uint8_t byState,
                                            std::uint16_t wDefense, std::uint8_t byCountDice, std::uint8_t byTypeDice,
                                            std::uint8_t byAddDice, std::uint8_t byValue4, std::uint8_t bySpeed,
                                            std::uint16_t wValue1, std::uint16_t wValue2, std::uint32_t dwValue) {
  if (bySuccess != 0) return;
  EntItem* item = m_ExchangePanel.GetTheirItem(byIndex);
  if (item == nullptr) return;
  const ItemDetailBlock block{byState, wDefense, byCountDice, byTypeDice, byAddDice,
                              byValue4, bySpeed,  wValue1,     wValue2,    dwValue};
  ApplyItemDetail(*item, byIndex, kOfferPlaceFlag, block);
  // The partner's offer at index i is shown in element kFirstTheirElement + i.
  ReshowItem(ExchangePanel::kFirstTheirElement + byIndex, item);
}

void L003_Map::OnProtocolExchangeComeDownItem(std::uint8_t bySuccess, std::uint32_t nID, std::uint8_t byIndex) {
  if (bySuccess != 0) return;
  if (nID == m_ExchangePanel.GetPartnerId()) m_ExchangePanel.RemoveTheirItem(byIndex);
  EnableExchangeButtons();
}

void L003_Map::OnProtocolExchangePutUpMoney(std::uint8_t bySuccess, std::uint32_t nID, std::uint32_t nMoney) {
  if (bySuccess != 0) return;
  if (m_pMyChar != nullptr && nID == m_pMyChar->GetID()) {
    CharStatus& status = m_pMyChar->GetStatus();
    // Summed in 64 bits so the purse and the earlier offer cannot wrap. For example, a purse of
    // 700 with an earlier offer of 300 and a new offer of 500 gives 1000 available, leaving 500 in
    // the purse and an offer of 500.
    const u64 available = static_cast<u64>(status.GetMoney()) + m_ExchangePanel.GetMyMoney();
    // The offer leaves the purse only while an exchange holds it, and never
    // more than the purse and the earlier offer hold together.
    if (!m_ExchangePanel.IsOpen() || nMoney > available) {
      Kernel::Log(Tolm::MakeFS("Exchange money %u refused: %llu available", nMoney,
                               static_cast<unsigned long long>(available))
                      .c_str(),
                  false);
      return;
    }
    status.SetMoney(static_cast<u32>(available - nMoney));
    m_BagPanel.SetMoney(status.GetMoney());
    m_ExchangePanel.SetMyMoney(nMoney);
  } else if (nID == m_ExchangePanel.GetPartnerId()) {
    m_ExchangePanel.SetTheirMoney(nMoney);
  }
  EnableExchangeButtons();
}

void L003_Map::OnProtocolExchangeSuccess(std::uint8_t bySuccess, std::uint32_t) {
  // When the partner agrees, the own agree button is disabled unless cancel is already pressed.
  if (bySuccess == kPartnerAgreed) {
    const Dwarf_T* cancel = m_Interface.Get_Deco(ExchangePanel::kCancelButton);
    if (cancel == nullptr || cancel->GetState() != kButtonPressed) {
      if (Dwarf_T* agree = m_Interface.Get_Deco(ExchangePanel::kAgreeButton)) agree->Set_Event(kButtonDisabled);
    }
    return;
  }
  if (bySuccess == kExchangeDone) {
    GainMoney(m_ExchangePanel.GetTheirMoney());
    // The own offers are the partner's now: closing frees them.
    m_ExchangePanel.Close();
    ShowSysMsg(kMsgDone);
  } else {
    // Every own offer slot is taken back into the bags before the bag view is refreshed and the
    // own offered money is returned.
    for (u32 i = 0; i < ExchangePanel::kOffers; ++i) ReturnOffer(m_ExchangePanel.TakeMyItem(i));
    m_BagPanel.ShowBag(kFirstCarriedBag, m_pMyChar);
    GainMoney(m_ExchangePanel.GetMyMoney());
    m_ExchangePanel.Close();
    if (bySuccess == kCancelledByPlayer || bySuccess == kExchangeFailed) {
      ShowSysMsg(bySuccess == kCancelledByPlayer ? kMsgCancelled : kMsgFailed);
    } else {
      SetWindowActive(kMessageBoxWindow, true);
    }
  }
  // Reached on every result except kPartnerAgreed.
  SetWindowActive(ExchangePanel::kWindow, false);
}

void L003_Map::OnProtocolExchangeItemList(std::uint8_t byTotal, const std::uint8_t* pbyBag,
                                          const std::uint8_t* pbySlot, const std::uint8_t*,
                                          const std::uint16_t* pwItemType, const std::uint16_t* pwItemID,
                                          const std::uint32_t* pdwValue, const std::uint8_t* pbyCount) {
  // The loop stops when there is no item catalogue. A money item pays pwItemID[i] as the amount,
  // not dwValue. Any other item goes to its given bag and slot without the any-free-slot fallback
  // that ReturnOffer uses.
  for (u32 i = 0; i < byTotal && m_pItemDic != nullptr; ++i) {
    std::unique_ptr<EntItem> item(m_pItemDic->NewItem(pwItemType[i], pwItemID[i], pdwValue[i], pbyCount[i]));
    if (item == nullptr) continue;
    if (item->GetItemType() == item_rules::kMoney) {
      GainMoney(pwItemID[i]);
      PrintMoneyNotice(pwItemID[i]);
      continue;
    }
    if (ReceiveIntoBag(item, pbyBag[i], pbySlot[i])) PlayCatchSound();
  }
  m_BagPanel.ShowBag(kFirstCarriedBag, m_pMyChar);
}
