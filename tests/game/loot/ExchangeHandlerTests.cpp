// The exchange with another player: the request's answer, both sides'
// offers, the end done or cancelled, the items received, and offers the
// window cannot take.
#include <gtest/gtest.h>

#include "Cursor.h"
#include "LootTestSupport.h"
#include "Wire.h"
#include "platform/sys/clock.h"

namespace {

using peers::Wire;

// Windows and elements are ids of the demo play layout. Offer places and bag places take
// consecutive ids, so an index is added to the first: kFirstTheirOffer + 3 = 9424 is the partner's
// offer at index 3, and kFirstBagSlot + 5 = 2116 is place 5 of the shown bag.
constexpr u32 kExchangeWindow = 9400;
constexpr u32 kRequestWindow = 9600;
constexpr u32 kFirstTheirOffer = 9421;
constexpr u32 kFirstMyOffer = 9461;
constexpr u32 kAgree = 9481;
constexpr u32 kCancel = 9484;
constexpr u32 kFirstBagSlot = 2111;

class ExchangeHandlerTest : public LootTest {
 protected:
  ExchangePanel& Exchange() { return Play().GetExchangePanel(); }
  // The own helmet from bag 1 place 5 offered at index 0, and 1000 money.
  EntItem* OfferHelmetAndMoney() {
    // The order matters. The first click lifts the helmet onto the cursor, and the second puts the
    // carried item into own offer place 0. The money reply with result 0 and the own id then takes
    // 1000 out of the purse.
    Give(1, 5, kKindHelmet, kHelmet);
    Play().OnLBItemSlot(kFirstBagSlot + 5);
    EntItem* helmet = Carried();
    Play().OnLBItemSlot(kFirstMyOffer);
    EXPECT_EQ(Exchange().GetMyItem(0), helmet);
    Play().OnProtocolExchangePutUpMoney(0, kMyId, 1000);
    return helmet;
  }
  void PartnerOffersArmourAndMoney() {
    // The armour lands at offer index 3, which is why the tests look it up at kFirstTheirOffer + 3
    // and ask for its detail with index 3.
    Play().OnProtocolExchangePutUpItem(0, kPartner, 1, 0, 3, 0, kKindArmour, kArmour, 0, 1);
    Play().OnProtocolExchangePutUpMoney(0, kPartner, 300);
  }
};

TEST_F(ExchangeHandlerTest, AnAcceptedRequestOpensTheExchangeWithThePartner) {
  // The request window is made active first, so that the accepted answer can be seen closing it.
  Play().GetInterface().Get_Wnd(kRequestWindow)->Set_Active(1);
  OpenExchange();
  EXPECT_TRUE(IsActive(kExchangeWindow));
  EXPECT_FALSE(IsActive(kRequestWindow));
  EXPECT_EQ(Exchange().GetPartnerId(), kPartner);
  EXPECT_EQ(Text(9491), "Tobin");
  EXPECT_EQ(Text(9493), "Me");
}

// Result 1 only shows a system message. Result 0 from id 4444, which SetUp never put in the player
// list, opens nothing. The message is closed between the two cases so the second starts clean.
TEST_F(ExchangeHandlerTest, ARefusedRequestOrAnAbsentPartnerOpensNothing) {
  Play().OnProtocolExchangeRequest(1, kPartner);
  EXPECT_EQ(Shown(), SysMsg(64));
  CloseMessage();
  Play().OnProtocolExchangeRequest(0, 4444);
  EXPECT_FALSE(Exchange().IsOpen());
  EXPECT_FALSE(IsActive(kExchangeWindow));
}

TEST_F(ExchangeHandlerTest, ThePartnersOfferIsShownWithItsDetailsAndCanBeTakenBack) {
  OpenExchange();
  // The only request expected is the detail of the offer at index 3. The agree element is set to
  // state 3 beforehand, so the partner's new offer can be seen dropping it to 0.
  ExpectRequests({Request(0x0907, Wire().u8(3))});
  Play().GetInterface().Get_Deco(kAgree)->Set_Event(3);
  PartnerOffersArmourAndMoney();
  ASSERT_TRUE(RequestsArrived());
  ASSERT_NE(Slot(kFirstTheirOffer + 3), nullptr);
  EXPECT_EQ(State(kAgree), 0);
  EXPECT_EQ(Text(9492), "300");
  Play().OnProtocolExchangeItemDetail(0, 3, 0, 52, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Exchange().GetTheirItem(3)->GetDefense(), 52);
  // An offer of someone else is not the partner's.
  Play().OnProtocolExchangeComeDownItem(0, 4444, 3);
  EXPECT_NE(Exchange().GetTheirItem(3), nullptr);
  Play().OnProtocolExchangeComeDownItem(0, kPartner, 3);
  EXPECT_EQ(Exchange().GetTheirItem(3), nullptr);
  EXPECT_EQ(Slot(kFirstTheirOffer + 3), nullptr);
}

// Own money leaves the purse as soon as it is offered, and the partner's 300 arrives on success.
// The item list that follows adds 50 more. With a start of S: S - 1000, then S - 700, then S -
// 650.
TEST_F(ExchangeHandlerTest, ADoneExchangeGivesTheOffersAndBringsThePartnersMoneyAndItems) {
  OpenExchange();
  const u32 start = Money();
  OfferHelmetAndMoney();
  EXPECT_EQ(Money(), start - 1000);
  EXPECT_EQ(Text(9494), "1000");
  PartnerOffersArmourAndMoney();
  Play().OnProtocolExchangeSuccess(0, 0);
  EXPECT_EQ(Money(), start - 1000 + 300);
  EXPECT_FALSE(Exchange().IsOpen());
  EXPECT_FALSE(IsActive(kExchangeWindow));
  EXPECT_EQ(Shown(), SysMsg(82));
  EXPECT_EQ(InBag(1, 5), nullptr);

  MarkChat();
  // The arrays run in parallel, one entry per index. Entry 0 is armour for bag 1 place 7, and
  // entry 1 is money whose number field carries the amount 50, which goes to the purse and into a
  // notice.
  const u8 bags[] = {1, 0}, places[] = {7, 0}, states[] = {0, 0}, counts[] = {1, 0};
  const u16 kinds[] = {kKindArmour, kKindMoney}, numbers[] = {kArmour, 50};
  const u32 values[] = {0, 0};
  Play().OnProtocolExchangeItemList(2, bags, places, states, kinds, numbers, values, counts);
  ASSERT_NE(InBag(1, 7), nullptr);
  EXPECT_EQ(InBag(1, 7)->GetItemType(), kKindArmour);
  EXPECT_EQ(Slot(kFirstBagSlot + 7), InBag(1, 7));
  EXPECT_EQ(Money(), start - 1000 + 300 + 50);
  EXPECT_EQ(ChatSince(kNoticeColour), std::vector<std::string>{"Me picks up 50 gold."});
}

TEST_F(ExchangeHandlerTest, ACancelledExchangeGivesTheOwnOffersBack) {
  struct Case {
    u8 result;
    std::string notice;
  };
  // Results 1 and 3 each show their own system message. Result 4 shows none, so message element
  // 113 keeps the "kept" text set at the start of each round.
  for (const Case& c : {Case{1, SysMsg(65)}, Case{3, SysMsg(67)}, Case{4, "kept"}}) {
    SCOPED_TRACE(static_cast<int>(c.result));
    SetText(113, "kept");
    CloseMessage();
    OpenExchange();
    const u32 start = Money();
    EntItem* helmet = OfferHelmetAndMoney();
    PartnerOffersArmourAndMoney();
    Play().OnProtocolExchangeSuccess(c.result, 0);
    EXPECT_EQ(InBag(1, 5), helmet);
    EXPECT_EQ(Slot(kFirstBagSlot + 5), helmet);
    EXPECT_EQ(Money(), start);
    EXPECT_FALSE(Exchange().IsOpen());
    EXPECT_FALSE(IsActive(kExchangeWindow));
    EXPECT_EQ(Shown(), c.notice);
    // The returned helmet is removed and destroyed, so the next round's Give finds bag 1 place 5
    // free.
    Me().GetEquip().TakeItemAt(1, 5, 1).reset();
  }
}

// The sword now takes the helmet's old place 5. On cancel the helmet must come back to some other
// place of bag 1, and the loop scans places 0 to 15 for it.
TEST_F(ExchangeHandlerTest, AnOwnOfferWhosePlaceWasTakenMeanwhileComesBackElsewhereInItsBag) {
  OpenExchange();
  EntItem* helmet = OfferHelmetAndMoney();
  Give(1, 5, kKindSword, kSword);
  Play().OnProtocolExchangeSuccess(1, 0);
  EXPECT_EQ(InBag(1, 5)->GetItemType(), kKindSword);
  bool found = false;
  for (u8 place = 0; place < 16; ++place) found = found || InBag(1, place) == helmet;
  EXPECT_TRUE(found);
}

// Result 2 sets the agree element to state 3 only while the cancel element's event is 0. Either
// way the exchange stays open.
TEST_F(ExchangeHandlerTest, ThePartnersAgreementDisablesAgreeUnlessCancelIsPressed) {
  OpenExchange();
  Play().GetInterface().Get_Deco(kCancel)->Set_Event(1);
  Play().OnProtocolExchangeSuccess(2, 0);
  EXPECT_EQ(State(kAgree), 0);
  Play().GetInterface().Get_Deco(kCancel)->Set_Event(0);
  Play().OnProtocolExchangeSuccess(2, 0);
  EXPECT_EQ(State(kAgree), 3);
  EXPECT_TRUE(Exchange().IsOpen());
  EXPECT_TRUE(IsActive(kExchangeWindow));
}

// Result 1 for the own offer refuses it. The carried helmet then goes to bag 1 place 5 as the
// reply names, and offer index 2 stays empty.
TEST_F(ExchangeHandlerTest, ARefusedOwnOfferGoesBackIntoTheBag) {
  OpenExchange();
  Give(1, 5, kKindHelmet, kHelmet);
  Play().OnLBItemSlot(kFirstBagSlot + 5);
  EntItem* helmet = Carried();
  Play().OnLBItemSlot(kFirstMyOffer + 2);
  Play().OnProtocolExchangePutUpItem(1, kMyId, 1, 5, 2, 0, 0, 0, 0, 0);
  EXPECT_EQ(Exchange().GetMyItem(2), nullptr);
  EXPECT_EQ(InBag(1, 5), helmet);
}

// The only bytes the server may receive are one detail request for offer index 0. The offer made
// while the exchange is closed, the indexes 10, 12 and 255, and the second offer at a taken index
// must each send nothing.
TEST_F(ExchangeHandlerTest, OffersTheWindowCannotTakeAreFreedAndAskNothing) {
  const peers::Bytes onlyDetail = Request(0x0907, Wire().u8(0));
  ExpectRequests({onlyDetail});
  // Closed: nothing is shown.
  Play().OnProtocolExchangePutUpItem(0, 0, 1, 0, 0, 0, kKindArmour, kArmour, 0, 1);
  OpenExchange();
  for (const u8 index : {10, 12, 255}) {
    Play().OnProtocolExchangePutUpItem(0, kPartner, 1, 0, index, 0, kKindArmour, kArmour, 0, 1);
    Play().OnProtocolExchangeItemDetail(0, index, 0, 52, 0, 0, 0, 0, 0, 0, 0, 0);
    Play().OnProtocolExchangeComeDownItem(0, kPartner, index);
  }
  // A second offer at a taken index does not replace the first.
  Play().OnProtocolExchangePutUpItem(0, kPartner, 1, 0, 0, 0, kKindArmour, kArmour, 0, 1);
  EntItem* first = Exchange().GetTheirItem(0);
  Play().OnProtocolExchangePutUpItem(0, kPartner, 1, 0, 0, 0, kKindSword, kSword, 0, 1);
  EXPECT_EQ(Exchange().GetTheirItem(0), first);
  ASSERT_TRUE(RequestsArrived());
  // The pause gives any extra request time to reach the server before its byte count is compared.
  plat::sys::Sleep(100);
  EXPECT_EQ(server_->bytes_received(), onlyDetail.size()) << peers::Hex(server_->received());
}

// Without an open exchange, and for more than the purse, the money stays put. An offer of the
// whole purse empties it.
TEST_F(ExchangeHandlerTest, OwnMoneyOffersBeyondThePurseOrWithoutAnExchangeAreRefused) {
  const u32 start = Money();
  Play().OnProtocolExchangePutUpMoney(0, kMyId, 100);
  EXPECT_EQ(Money(), start);
  OpenExchange();
  Play().OnProtocolExchangePutUpMoney(0, kMyId, start + 1);
  EXPECT_EQ(Money(), start);
  Play().OnProtocolExchangePutUpMoney(0, kMyId, start);
  EXPECT_EQ(Money(), 0u);
  // A new offer replaces the earlier one.
  Play().OnProtocolExchangePutUpMoney(0, kMyId, 10);
  EXPECT_EQ(Money(), start - 10);
  EXPECT_EQ(Exchange().GetMyMoney(), 10u);
}

// A count of 0 with null arrays still switches the bag panel from bag 0 to bag 1, where the sword
// at place 2 shows.
TEST_F(ExchangeHandlerTest, AnEmptyItemListOnlyShowsTheFirstBag) {
  Give(1, 2, kKindSword, kSword);
  Play().GetBagPanel().ShowBag(0, &Me());
  Play().OnProtocolExchangeItemList(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Play().GetBagPanel().GetCurBag(), 1u);
  EXPECT_NE(Slot(kFirstBagSlot + 2), nullptr);
}

}  // namespace
