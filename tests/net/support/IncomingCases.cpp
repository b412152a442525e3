/*
 * Lists the incoming messages that the decoding tests walk, one row each with the message id, the
 * handler name that starts its call text, and a field spec string. CaseNamed finds a row by
 * handler name, Oracle turns a row's spec and options into an OracleMessage through
 * MakeOracleMessage, and Decode runs a frame through DispatchFrame into a RecordingHandler and
 * returns the call texts it recorded. Which rows exist, and the layout of several, depends on
 * whether CORVANT_OLD_REVISION is defined at build time, so the same test source checks either
 * revision.
 */
#include "IncomingCases.h"

#include <gtest/gtest.h>

#include "RecordingHandler.h"

namespace corvant::testing {

// The table is built once, on the first call, as a function-local static, and its rows stay in
// ascending id order under both revisions. In a spec each space-separated token is one field kind,
// N*kind and N*(group) stand for N copies, and count8{...}, count16{...} and count8max4{...} wrap
// the fields of a counted list; an empty spec is a message with no fields. Ids do not keep their
// meaning across revisions: 0x020B is MainInterfacePickUpItem in the older table but
// MainInterfaceDropDownItemMap in the newer. The older table also lacks rows such as 0x010B,
// 0x0305 and everything from 0x0706 up, so tests should look rows up by name.
const std::vector<IncomingCase>& IncomingCases() {
  // Where the older revision differs, its rows come first.
  static const std::vector<IncomingCase> cases = {
      {0x0001, "AdminNotification", "u8"},
      {0x0002, "AdminForceLogout", "u8"},
      {0x0003, "AdminShutUp", "u8"},
      {0x0004, "AdminSpawnNPC", "u8"},
#ifdef CORVANT_OLD_REVISION
      {0x0101, "CharactorList", "u8 count8max4{u32 7*u8 9*u16 lname}"},
#else
      {0x0101, "CharactorList", "u8 count8{u32 7*u8 9*(u16 u32) lname}"},
#endif
      {0x0102, "CharactorSelect", "u8"},
      {0x0103, "CharactorCreate", "u8 u32"},
      {0x0104, "CharactorDelete", "u8"},
#ifdef CORVANT_OLD_REVISION
      {0x0105, "CharacterShapeData", "u32 6*u8 10*u16 raw32 raw32 raw32 name"},
#else
      {0x0105, "CharacterShapeData", "u32 6*u8 9*(u16 u32) u16 f32 f32 f32 name"},
#endif
      {0x0106, "CharacterStatusData", "u8 12*u16 3*u32 4*u8 u16 u32"},
#ifdef CORVANT_OLD_REVISION
      {0x0107, "MainInterfaceInventoryData", "count8{u16 u16 u8 u8 u8}"},
#else
      {0x0107, "MainInterfaceInventoryData", "count8{u16 u16 u32 u8 u8 u8 u8}"},
#endif
      {0x0108, "CharacterMagicList", "count8{magic u8}"},
      {0x0109, "CharacterRocData", "count16{u16}"},
#ifndef CORVANT_OLD_REVISION
      {0x010B, "CharacterNotice", ""},
#endif
      {0x0201, "MainInterfaceEnter", "u32 f32 f32 f32"},
      {0x0202, "MainInterfaceExit", "u32"},
#ifdef CORVANT_OLD_REVISION
      {0x0203, "MainInterfaceUserShape", "u8 u32 7*u8 9*u16 raw32 raw32 raw32 u8 name"},
#else
      {0x0203, "MainInterfaceUserShape", "u8 u32 7*u8 9*(u16 u32) f32 f32 f32 u8 name"},
#endif
      {0x0204, "MainInterfaceInventoryDetail", "u8 u8 u8 u8 u16 5*u8 u16 u16 u32"},
      {0x0205, "MainInterfaceSetLastVillage", "u8 u16"},
      {0x0206, "MainInterfaceAddRoc", "u8 u16"},
      {0x0207, "MainInterfaceUseRoc", "u8 u16 u32"},
      {0x0208, "MainInterfaceUseItem", "u8 u8 u8"},
      {0x0209, "ActionUseMagicBook", "u8 u32 u8 u8 magic u8"},
      {0x020A, "MainInterfaceUsePotion", "u8 u32 u8 u8"},
#ifdef CORVANT_OLD_REVISION
      {0x020B, "MainInterfacePickUpItem", "u8 u32 u8 u8 u8 u16 u16 u8"},
      {0x020C, "MainInterfaceDropDownItemBag", "u8 u32 u8 u8 u8 u16 u16"},
      {0x020D, "MainInterfaceDropDownItemMap", "u8"},
      {0x020E, "MainInterfaceExpireMagic", "magic"},
      {0x020F, "MainInterfaceExpireCondition", "u8"},
      {0x0210, "ActionSetCondition", "u8"},
      {0x0211, "MainInterfaceStatusUp", ""},
      {0x0212, "MainInterfaceGetExp", "u32"},
      {0x0213, "MainInterfaceSetMagic", "magic"},
#else
      {0x020B, "MainInterfaceDropDownItemMap", "u8"},
      {0x020C, "MainInterfaceExpireMagic", "magic"},
      {0x020D, "MainInterfaceExpireCondition", "u8"},
      {0x020E, "ActionSetCondition", "u8"},
      {0x020F, "MainInterfaceStatusUp", ""},
      {0x0210, "MainInterfaceGetExp", "u32"},
      {0x0211, "MainInterfaceSetMagic", "magic"},
      {0x0212, "MainInterfaceDropDownMoney", "u8 u32"},
      {0x0213, "MainInterfaceUseItemToItem", "u8 u8 u8"},
      {0x0214, "MainInterfaceMoveItemBag", "u8 u8 u8 u8 u8"},
      {0x0215, "MainInterfaceSetRareItem", "u8 u8 u8"},
#endif
      {0x0301, "ChatNormal", "u8 name msg"},
      {0x0302, "ChatWhisper", "u8 name msg"},
      {0x0303, "ChatShout", "u8 name msg"},
      {0x0304, "ChatNotice", "msg"},
#ifdef CORVANT_OLD_REVISION
      {0x0401, "MapItemAppear", "u32 u16 u16 u8 raw32 raw32"},
#else
      {0x0305, "ChatParty", "u8 name msg"},
      {0x0401, "MapItemAppear", "u32 u16 u16 u32 u8 u8 f32 f32"},
#endif
      {0x0402, "MapItemDisappear", "u32"},
      {0x0403, "MapWeather", "u8"},
#ifdef CORVANT_OLD_REVISION
      {0x0501, "PCMove", "u8 u32 raw32 raw32 raw32 u8"},
#else
      {0x0501, "PCMove", "u8 u32 u16 f32 f32 f32 u8"},
#endif
      {0x0502, "PCAttackPC", "u8 u32 u32 u16 u8"},
      {0x0503, "PCAttackNPC", "u8 u32 key u16 u16 u8"},
      {0x0504, "PCMagicPC", "u8 u32 u32 u16 u8 u8 magic"},
      {0x0505, "PCMagicNPC", "u8 u32 key u16 u8 u8 magic"},
      {0x0506, "PCMagicGround", "u8 u32 u8 magic f32 f32 u16"},
      {0x0507, "PCDeath", "u32 kind killer"},
      {0x0508, "PCMotion", "u32 u8"},
#ifdef CORVANT_OLD_REVISION
      {0x0509, "ActionGetItem", "u8 u8 u8 u32"},
      {0x050A, "PCHPMP", "u16 u16"},
#else
      {0x0509, "ActionGetItem", "u8 u8 u8 u8 u32"},
      {0x050A, "PCHPMP", "u32 u16 u16 u16 u16"},
#endif
      {0x050B, "PCCondition", "u32 u8"},
      {0x050C, "PCDrinkFountain", ""},
#ifdef CORVANT_OLD_REVISION
      {0x050D, "MainInterfaceRequestLevel", "u32"},
      {0x050E, "PCStartCasting", "u32 u8 magic"},
#else
      {0x050D, "MainInterfaceRequestLevel", "u32 u8"},
      {0x050E, "PCStartCasting", "u32 u8 magic u8"},
      {0x050F, "MainInterfaceAppearItemBag", "u32 u8 u8 u16 u16 u32 u8"},
      {0x0510, "PCChangeEquip", "u32 u8"},
#endif
      {0x0601, "NPCAppear", "key u32 f32 f32 u16 u8"},
      {0x0602, "NPCDisappear", "key"},
      {0x0603, "NPCMove", "key u32 f32 f32 u8"},
      {0x0604, "NPCRemove", "key"},
      {0x0605, "NPCAttackPC", "u8 key u32 u16 u8"},
#ifndef CORVANT_OLD_REVISION
      {0x0606, "NPCMagicPC", "u8 key u32 u16 u8 u8 magic"},
      {0x0607, "NPCMagicGround", "u8 key u8 magic f32 f32"},
#endif
      {0x0608, "NPCDeath", "key kind killer"},
      {0x0609, "NPCHPMP", "key u16 u16 u16 u16"},
#ifdef CORVANT_OLD_REVISION
      {0x060A, "NPCLootItemList", "u8 count8{u8 u16 u16}"},
      {0x060B, "NPCGetLootItem", "u8 u8 u8 u8 u16 u16"},
#else
      {0x060A, "NPCLootItemList", "u8 count8{u8 u16 u16 u32 u8}"},
      {0x060B, "NPCGetLootItem", "u8 u32 key u8 u8 u8 u8 u16 u16 u32 u8"},
#endif
      {0x060C, "NPCCondition", "key u8"},
      {0x060D, "NPCLootItemDetail", "u8 u8 u16 5*u8 u16 u16 u32"},
#ifndef CORVANT_OLD_REVISION
      {0x060E, "NPCMagicNPC", "u8 key key u16 u8 u8 magic"},
      {0x060F, "NPCHPUp", "key u8"},
#endif
      {0x0701, "TradeShopMagicList", "u8 count8{magic u32}"},
      {0x0702, "ActionLearnMagic", "u8 u32 magic u32"},
#ifdef CORVANT_OLD_REVISION
      {0x0703, "TradeShopItemList", "u8 count8{u16 u16 u32}"},
      {0x0704, "TradeBuyShopItem", "u8 u8 u8 u16 u16 u32"},
      {0x0705, "TradeSellShopItem", "u8 u8 u8 u32"},
#else
      {0x0703, "TradeShopItemList", "u8 count8{u16 u16 u32 u8 u32}"},
      {0x0704, "TradeBuyShopItem", "u8 u8 u8 u8 u16 u16 u32 u8 u32"},
      {0x0705, "TradeSellShopItem", "u8 u8 u8 u8 u32"},
      {0x0706, "TradeShopItemDetail", "u16 u8 u8 u16 5*u8 u16 u16 u32"},
      {0x0801, "PartyInvite", "u8 u32 name"},
      {0x0802, "PartyEnter", "u8 u32 u8 u8 u16 f32 f32 u16 u16 u16 u16 u8 name"},
      {0x0803, "PartyExit", "u8 u32"},
      {0x0804, "PartyList", "count8{u32 u8 u8 u16 f32 f32 u16 u16 u16 u16 u8 lname}"},
      {0x0901, "ExchangeRequest", "u8 u32"},
      {0x0902, "ExchangePutUpItem", "u8 u32 u8 u8 u8 u8 u16 u16 u32 u8"},
      {0x0903, "ExchangeComeDownItem", "u8 u32 u8"},
      {0x0904, "ExchangePutUpMoney", "u8 u32 u32"},
      {0x0905, "ExchangeSuccess", "u8 u32"},
      {0x0906, "ExchangeItemList", "count8{u8 u8 u8 u16 u16 u32 u8}"},
      {0x0907, "ExchangeItemDetail", "u8 u8 u8 u16 5*u8 u16 u16 u32"},
      {0x0A01, "BankList", "u8 u32 count8{u8 u8 u16 u16 u32 u8}"},
      {0x0A02, "BankItemDetail", "u8 u8 u16 5*u8 u16 u16 u32"},
      {0x0A03, "BankMoveBagToBank", "u8 u8 u8 u8"},
      {0x0A04, "BankMoveBankToBag", "u8 u8 u8 u8"},
      {0x0A05, "BankMoveBankToBank", "u8 u8 u8"},
      {0x0A06, "BankReceiptMoney", "u8 u32 u32"},
      {0x0A07, "BankPaymentMoney", "u8 u32 u32"},
#endif
  };
  // The vector lives until program exit, so callers may keep references to its rows across calls.
  return cases;
}

// A linear search that compares by text, so the first row with a matching name wins. An unknown
// name adds a nonfatal failure and falls back to the first row, AdminNotification, letting the
// test run on while it is already marked failed.
const IncomingCase& CaseNamed(const std::string& name) {
  for (const IncomingCase& c : IncomingCases()) {
    if (name == c.name) return c;
  }
  ADD_FAILURE() << name;
  return IncomingCases().front();
}

// A spec that MakeOracleMessage rejects records a failure with its error text, and a
// default-constructed OracleMessage is returned in its place.
OracleMessage Oracle(const IncomingCase& c, OracleOptions options) {
  OracleMessage message;
  std::string error;
  EXPECT_TRUE(MakeOracleMessage(c.fields, options, &message, &error)) << error;
  return message;
}

// The dispatch result is only checked, not returned, so the recorded calls come back even when it
// differs from expected_result, and the test can still compare them.
std::vector<std::string> Decode(const peers::Bytes& frame, DispatchResult expected_result) {
  RecordingHandler handler;
  EXPECT_EQ(DispatchFrame(frame.data(), frame.size(), handler), expected_result);
  return handler.calls;
}

}  // namespace corvant::testing
