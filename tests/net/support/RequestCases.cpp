/*
 * Builds the table of every request the linked revision sends: each case names the export, holds a
 * lambda that calls it with a different value in every argument, and holds the exact bytes
 * expected on the wire. Most expected frames are written with peers::Wire, field by field in wire
 * order and closed by Frame with the request id; CharacterLogout and PCMove instead give the whole
 * frame as literal bytes, so those two do not go through Frame. CORVANT_OLD_REVISION chooses
 * between the rows, and some ids, of the two revisions. Nothing is sent while the table is built;
 * a case sends only when its `send` is called.
 */
#include "RequestCases.h"

#include "corvant/Corvant.h"

namespace corvant::testing {
namespace {

using W = peers::Wire;

// Kept at namespace scope so the captureless CharacterCreate lambda can name it, and the pointer
// it passes stays valid whenever the case runs, long after AllRequests has returned. The expected
// frame carries these bytes in array order, 9 then 8 then 7, right after the u8 3 that precedes
// them.
const std::uint8_t kLooks[] = {9, 8, 7};

}  // namespace

// Builds a new vector on each call. Some rows pin an exact byte order: the older DropDownItemMap
// row expects 0x01020304 as 04 03 02 01 and 0xA0B0C0D0 as D0 C0 B0 A0, least significant byte
// first, and PCMagicNPC expects 0xABCDEF01 as a u16 0xABCD followed by the single bytes 0xEF and
// 0x01. Ids move between revisions: StatusUp is 0x0211 in the older one and 0x020F in the newer,
// and 0x020B is PickUpItem in the older but DropDownItemMap in the newer. The Party, Exchange and
// Bank rows, ChatParty and TradeShopItemDetail exist only without CORVANT_OLD_REVISION.
std::vector<RequestCase> AllRequests() {
  // Where the older revision differs, its rows come first.
  return {
      {"AdminNotification", [] { SendAdminNotification("hello"); }, W().text("hello").Frame(0x0001)},
      {"AdminForceLogout", [] { SendAdminForceLogout("Bad"); }, W().text("Bad").Frame(0x0002)},
      {"AdminShutUp", [] { SendAdminShutUp(3); }, W().u8(3).Frame(0x0003)},
      {"AdminSpawnNPC", [] { SendAdminSpawnNPC(0x01020304, 5, 0x0607, 0x0809, 0x0A0B, 0x0C0D); },
       W().u32(0x01020304).u8(5).u16(0x0607).u16(0x0809).u16(0x0A0B).u16(0x0C0D).Frame(0x0004)},
      {"CharacterList", [] { SendCharacterList(123456); }, W().u32(123456).Frame(0x0101)},
      {"CharacterSelect", [] { SendCharacterSelect(0xA1B2C3D4); }, W().u32(0xA1B2C3D4).Frame(0x0102)},
      {"CharacterCreate",
       [] { SendCharacterCreate(0x0203, 3, kLooks, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, "Hero", "pw"); },
       W().u16(0x0203).u8(3).u8(9).u8(8).u8(7).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7).u8(8).u8(9)
           .u8(10).text("Hero").text("pw").Frame(0x0103)},
      {"CharacterDelete", [] { SendCharacterDelete(77); }, W().u32(77).Frame(0x0104)},
      {"CharacterShapeData", [] { SendCharacterShapeData(); }, W().Frame(0x0105)},
      {"CharacterStatusData", [] { SendCharacterStatusData(); }, W().Frame(0x0106)},
      {"CharacterInventoryData", [] { SendCharacterInventoryData(); }, W().Frame(0x0107)},
      {"CharacterMagicData", [] { SendCharacterMagicData(); }, W().Frame(0x0108)},
      {"CharacterRocData", [] { SendCharacterRocData(); }, W().Frame(0x0109)},
      {"CharacterLogout", [] { SendCharacterLogout(); }, {0xF1, 0x06, 0x00, 0x0A, 0x01, 0xF2}},
      {"MainInterfaceEnter", [] { SendMainInterfaceEnter(4, 1.5f, -2.25f, 1000.0f); },
       W().u16(4).f32(1.5f).f32(-2.25f).f32(1000.0f).Frame(0x0201)},
      {"MainInterfaceExit", [] { SendMainInterfaceExit(); }, W().Frame(0x0202)},
      {"MainInterfaceUserShape", [] { SendMainInterfaceUserShape(9001); }, W().u32(9001).Frame(0x0203)},
      {"MainInterfaceInventoryDetail", [] { SendMainInterfaceInventoryDetail(1, 2); },
       W().u8(1).u8(2).Frame(0x0204)},
      {"MainInterfaceSetLastVillage", [] { SendMainInterfaceSetLastVillage(0x0304); },
       W().u16(0x0304).Frame(0x0205)},
      {"MainInterfaceAddRoc", [] { SendMainInterfaceAddRoc(0x0506); }, W().u16(0x0506).Frame(0x0206)},
      {"MainInterfaceUseRoc", [] { SendMainInterfaceUseRoc(0x0708, 0x090A); },
       W().u16(0x0708).u16(0x090A).Frame(0x0207)},
      {"MainInterfaceUseItem", [] { SendMainInterfaceUseItem(3, 4); }, W().u8(3).u8(4).Frame(0x0208)},
#ifdef CORVANT_OLD_REVISION
      {"MainInterfacePickUpItem", [] { SendMainInterfacePickUpItem(3, 4); },
       W().u8(3).u8(4).Frame(0x020B)},
      {"MainInterfaceDropDownItemBag", [] { SendMainInterfaceDropDownItemBag(5, 6); },
       W().u8(5).u8(6).Frame(0x020C)},
      // Two untyped four-byte values, written as they are.
      {"MainInterfaceDropDownItemMap", [] { SendMainInterfaceDropDownItemMap(0x01020304, 0xA0B0C0D0); },
       W().raw({0x04, 0x03, 0x02, 0x01, 0xD0, 0xC0, 0xB0, 0xA0}).Frame(0x020D)},
      {"MainInterfaceStatusUp", [] { SendMainInterfaceStatusUp(2); }, W().u8(2).Frame(0x0211)},
#else
      {"MainInterfaceDropDownItemMap", [] { SendMainInterfaceDropDownItemMap(5, 6, 10.5f, 20.25f); },
       W().u8(5).u8(6).f32(10.5f).f32(20.25f).Frame(0x020B)},
      {"MainInterfaceStatusUp", [] { SendMainInterfaceStatusUp(2); }, W().u8(2).Frame(0x020F)},
      {"MainInterfaceDropDownMoney", [] { SendMainInterfaceDropDownMoney(500, 1.0f, 2.0f); },
       W().u16(500).f32(1.0f).f32(2.0f).Frame(0x0212)},
      {"MainInterfaceUseItemToItem", [] { SendMainInterfaceUseItemToItem(1, 2, 3, 4); },
       W().u8(1).u8(2).u8(3).u8(4).Frame(0x0213)},
      {"MainInterfaceMoveItemBag", [] { SendMainInterfaceMoveItemBag(4, 3, 2, 1); },
       W().u8(4).u8(3).u8(2).u8(1).Frame(0x0214)},
#endif
      {"ChatNormal", [] { SendChatNormal("hi all"); }, W().text("hi all").Frame(0x0301)},
      {"ChatWhisper", [] { SendChatWhisper("Friend", "psst"); },
       W().text("Friend").text("psst").Frame(0x0302)},
      {"ChatShout", [] { SendChatShout("HEY"); }, W().text("HEY").Frame(0x0303)},
#ifndef CORVANT_OLD_REVISION
      {"ChatParty", [] { SendChatParty("go"); }, W().text("go").Frame(0x0305)},
#endif
      {"PCMove", [] { SendPCMove(1.0f, 2.0f, 3.0f, 1); },
       {0xF1, 0x13, 0x00, 0x01, 0x05, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00,
        0x40, 0x40, 0x01, 0xF2}},
      {"PCAttackPC", [] { SendPCAttackPC(4242); }, W().u32(4242).Frame(0x0502)},
      {"PCAttackNPC", [] { SendPCAttackNPC(0x00123456); }, W().raw({0x12, 0x00, 0x34, 0x56}).Frame(0x0503)},
      {"PCMagicPC", [] { SendPCMagicPC(7, 99); }, W().u8(7).u32(99).Frame(0x0504)},
      {"PCMagicNPC", [] { SendPCMagicNPC(8, 0xABCDEF01); },
       W().u8(8).u16(0xABCD).u8(0xEF).u8(0x01).Frame(0x0505)},
      {"PCMagicGround", [] { SendPCMagicGround(9, 3.5f, 4.5f); }, W().u8(9).f32(3.5f).f32(4.5f).Frame(0x0506)},
      {"PCMotion", [] { SendPCMotion(12); }, W().u8(12).Frame(0x0508)},
      {"PCGetItem", [] { SendPCGetItem(31337, 5.0f, 6.0f); }, W().u32(31337).f32(5.0f).f32(6.0f).Frame(0x0509)},
      {"PCDrinkFountain", [] { SendPCDrinkFountain(); }, W().Frame(0x050C)},
      {"NPCLootItemList", [] { SendNPCLootItemList(0x00010203); }, W().key(0x00010203).Frame(0x060A)},
      {"NPCGetLootItem", [] { SendNPCGetLootItem(0x00040506, 2); }, W().key(0x00040506).u8(2).Frame(0x060B)},
      {"NPCLootItemDetail", [] { SendNPCLootItemDetail(0x00070809, 3); },
       W().key(0x00070809).u8(3).Frame(0x060D)},
      {"TradeShopMagicList", [] { SendTradeShopMagicList(12); }, W().u16(12).Frame(0x0701)},
      {"TradeBuyShopMagic", [] { SendTradeBuyShopMagic(13, 4); }, W().u16(13).u8(4).Frame(0x0702)},
      {"TradeShopItemList", [] { SendTradeShopItemList(14); }, W().u16(14).Frame(0x0703)},
      {"TradeBuyShopItem", [] { SendTradeBuyShopItem(15, 5); }, W().u16(15).u8(5).Frame(0x0704)},
#ifdef CORVANT_OLD_REVISION
      {"TradeSellShopItem", [] { SendTradeSellShopItem(6); }, W().u8(6).Frame(0x0705)},
#else
      {"TradeSellShopItem", [] { SendTradeSellShopItem(6, 7); }, W().u8(6).u8(7).Frame(0x0705)},
      {"TradeShopItemDetail", [] { SendTradeShopItemDetail(16, 8); }, W().u16(16).u8(8).Frame(0x0706)},
      {"PartyInvite", [] { SendPartyInvite("Buddy"); }, W().text("Buddy").Frame(0x0801)},
      {"PartyEnter", [] { SendPartyEnter(1, 555); }, W().u8(1).u32(555).Frame(0x0802)},
      {"PartyExit", [] { SendPartyExit(); }, W().Frame(0x0803)},
      {"ExchangeRequest", [] { SendExchangeRequest(666); }, W().u32(666).Frame(0x0901)},
      {"ExchangePutUpItem", [] { SendExchangePutUpItem(1, 2, 3); }, W().u8(1).u8(2).u8(3).Frame(0x0902)},
      {"ExchangeComeDownItem", [] { SendExchangeComeDownItem(4); }, W().u8(4).Frame(0x0903)},
      {"ExchangePutUpMoney", [] { SendExchangePutUpMoney(100000); }, W().u32(100000).Frame(0x0904)},
      {"ExchangeSuccess", [] { SendExchangeSuccess(1); }, W().u8(1).Frame(0x0905)},
      {"ExchangeItemDetail", [] { SendExchangeItemDetail(5); }, W().u8(5).Frame(0x0907)},
      {"BankList", [] { SendBankList(); }, W().Frame(0x0A01)},
      {"BankItemDetail", [] { SendBankItemDetail(6); }, W().u8(6).Frame(0x0A02)},
      {"BankMoveBagToBank", [] { SendBankMoveBagToBank(1, 2, 3); }, W().u8(1).u8(2).u8(3).Frame(0x0A03)},
      {"BankMoveBankToBag", [] { SendBankMoveBankToBag(3, 2, 1); }, W().u8(3).u8(2).u8(1).Frame(0x0A04)},
      {"BankMoveBankToBank", [] { SendBankMoveBankToBank(7, 8); }, W().u8(7).u8(8).Frame(0x0A05)},
      {"BankReceiptMoney", [] { SendBankReceiptMoney(1000); }, W().u32(1000).Frame(0x0A06)},
      {"BankPaymentMoney", [] { SendBankPaymentMoney(2000); }, W().u32(2000).Frame(0x0A07)},
#endif
  };
}

}  // namespace corvant::testing
