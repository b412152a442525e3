// Every incoming message decoded into the right handler call with the right
// arguments, and every way a message can be too short for its fields.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MessageDecoder.h"
#include "RecordingHandler.h"
#include "Wire.h"
#include "WireOracle.h"
#include "corvant/ProtocolMsgIds.h"

namespace corvant {
namespace {

using peers::Bytes;
using peers::MessageFrame;
using testing::MakeOracleMessage;
using testing::OracleMessage;
using testing::OracleOptions;
using testing::RecordingHandler;

struct IncomingCase {
  std::uint16_t id;
  const char* name;    // the operation, without "OnProtocol"
  const char* fields;  // WireOracle words, in wire order
};

// Slots 5 to 102, written down from the protocol's message list.
const IncomingCase kIncoming[] = {
    {0x0001, "AdminNotification", "u8"},
    {0x0002, "AdminForceLogout", "u8"},
    {0x0003, "AdminShutUp", "u8"},
    {0x0004, "AdminSpawnNPC", "u8"},
    {0x0101, "CharactorList", "u8 count8{u32 7*u8 9*(u16 u32) lname}"},
    {0x0102, "CharactorSelect", "u8"},
    {0x0103, "CharactorCreate", "u8 u32"},
    {0x0104, "CharactorDelete", "u8"},
    {0x0105, "CharacterShapeData", "u32 6*u8 9*(u16 u32) u16 f32 f32 f32 name"},
    {0x0106, "CharacterStatusData", "u8 12*u16 3*u32 4*u8 u16 u32"},
    {0x0107, "MainInterfaceInventoryData", "count8{u16 u16 u32 u8 u8 u8 u8}"},
    {0x0108, "CharacterMagicList", "count8{magic u8}"},
    {0x0109, "CharacterRocData", "count16{u16}"},
    {0x010B, "CharacterNotice", ""},
    {0x0201, "MainInterfaceEnter", "u32 f32 f32 f32"},
    {0x0202, "MainInterfaceExit", "u32"},
    {0x0203, "MainInterfaceUserShape", "u8 u32 7*u8 9*(u16 u32) f32 f32 f32 u8 name"},
    {0x0204, "MainInterfaceInventoryDetail", "u8 u8 u8 u8 u16 5*u8 u16 u16 u32"},
    {0x0205, "MainInterfaceSetLastVillage", "u8 u16"},
    {0x0206, "MainInterfaceAddRoc", "u8 u16"},
    {0x0207, "MainInterfaceUseRoc", "u8 u16 u32"},
    {0x0208, "MainInterfaceUseItem", "u8 u8 u8"},
    {0x0209, "ActionUseMagicBook", "u8 u32 u8 u8 magic u8"},
    {0x020A, "MainInterfaceUsePotion", "u8 u32 u8 u8"},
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
    {0x0301, "ChatNormal", "u8 name msg"},
    {0x0302, "ChatWhisper", "u8 name msg"},
    {0x0303, "ChatShout", "u8 name msg"},
    {0x0304, "ChatNotice", "msg"},
    {0x0305, "ChatParty", "u8 name msg"},
    {0x0401, "MapItemAppear", "u32 u16 u16 u32 u8 u8 f32 f32"},
    {0x0402, "MapItemDisappear", "u32"},
    {0x0403, "MapWeather", "u8"},
    {0x0501, "PCMove", "u8 u32 u16 f32 f32 f32 u8"},
    {0x0502, "PCAttackPC", "u8 u32 u32 u16 u8"},
    {0x0503, "PCAttackNPC", "u8 u32 key u16 u16 u8"},
    {0x0504, "PCMagicPC", "u8 u32 u32 u16 u8 u8 magic"},
    {0x0505, "PCMagicNPC", "u8 u32 key u16 u8 u8 magic"},
    {0x0506, "PCMagicGround", "u8 u32 u8 magic f32 f32 u16"},
    {0x0507, "PCDeath", "u32 kind killer"},
    {0x0508, "PCMotion", "u32 u8"},
    {0x0509, "ActionGetItem", "u8 u8 u8 u8 u32"},
    {0x050A, "PCHPMP", "u32 u16 u16 u16 u16"},
    {0x050B, "PCCondition", "u32 u8"},
    {0x050C, "PCDrinkFountain", ""},
    {0x050D, "MainInterfaceRequestLevel", "u32 u8"},
    {0x050E, "PCStartCasting", "u32 u8 magic u8"},
    {0x050F, "MainInterfaceAppearItemBag", "u32 u8 u8 u16 u16 u32 u8"},
    {0x0510, "PCChangeEquip", "u32 u8"},
    {0x0601, "NPCAppear", "key u32 f32 f32 u16 u8"},
    {0x0602, "NPCDisappear", "key"},
    {0x0603, "NPCMove", "key u32 f32 f32 u8"},
    {0x0604, "NPCRemove", "key"},
    {0x0605, "NPCAttackPC", "u8 key u32 u16 u8"},
    {0x0606, "NPCMagicPC", "u8 key u32 u16 u8 u8 magic"},
    {0x0607, "NPCMagicGround", "u8 key u8 magic f32 f32"},
    {0x0608, "NPCDeath", "key kind killer"},
    {0x0609, "NPCHPMP", "key u16 u16 u16 u16"},
    {0x060A, "NPCLootItemList", "u8 count8{u8 u16 u16 u32 u8}"},
    {0x060B, "NPCGetLootItem", "u8 u32 key u8 u8 u8 u8 u16 u16 u32 u8"},
    {0x060C, "NPCCondition", "key u8"},
    {0x060D, "NPCLootItemDetail", "u8 u8 u16 5*u8 u16 u16 u32"},
    {0x060E, "NPCMagicNPC", "u8 key key u16 u8 u8 magic"},
    {0x060F, "NPCHPUp", "key u8"},
    {0x0701, "TradeShopMagicList", "u8 count8{magic u32}"},
    {0x0702, "ActionLearnMagic", "u8 u32 magic u32"},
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
};

const IncomingCase& CaseNamed(const std::string& name) {
  for (const IncomingCase& c : kIncoming) {
    if (name == c.name) return c;
  }
  ADD_FAILURE() << name;
  return kIncoming[0];
}

OracleMessage Oracle(const IncomingCase& c, OracleOptions options = {}) {
  OracleMessage message;
  std::string error;
  EXPECT_TRUE(MakeOracleMessage(c.fields, options, &message, &error)) << error;
  return message;
}

std::vector<std::string> Decode(const Bytes& frame, DispatchResult expected_result) {
  RecordingHandler handler;
  EXPECT_EQ(DispatchFrame(frame.data(), frame.size(), handler), expected_result);
  return handler.calls;
}

TEST(IncomingMessageTest, TheTableCoversEveryIncomingIdInSlotOrder) {
  ASSERT_EQ(std::size(kIncoming), kIncomingCount);
  for (std::size_t i = 0; i < kIncomingCount; ++i) {
    EXPECT_EQ(kIncoming[i].id, kIncomingIds[i]) << "slot " << i + kFirstMessageSlot;
    EXPECT_EQ(SlotOfIncoming(kIncoming[i].id), static_cast<int>(i) + kFirstMessageSlot);
  }
}

TEST(IncomingMessageTest, EveryMessageReachesItsOperationWithItsArguments) {
  for (const IncomingCase& c : kIncoming) {
    SCOPED_TRACE(c.name);
    const OracleMessage message = Oracle(c);
    EXPECT_EQ(Decode(MessageFrame(c.id, message.fields), DispatchResult::kDelivered),
              std::vector<std::string>{c.name + message.arguments});
  }
}

TEST(IncomingMessageTest, AnEmptyListArrivesAsCountZeroWithNullArrays) {
  int lists = 0;
  for (const IncomingCase& c : kIncoming) {
    if (std::string(c.fields).find('{') == std::string::npos) continue;
    SCOPED_TRACE(c.name);
    ++lists;
    const OracleMessage message = Oracle(c, OracleOptions{0, 3});
    const std::vector<std::string> calls = Decode(MessageFrame(c.id, message.fields), DispatchResult::kDelivered);
    ASSERT_EQ(calls, std::vector<std::string>{c.name + message.arguments});
    EXPECT_NE(calls[0].find(",null"), std::string::npos);
  }
  EXPECT_EQ(lists, 10);
}

TEST(IncomingMessageTest, AMessageCutShortAnywhereIsDroppedWithoutACall) {
  for (const IncomingCase& c : kIncoming) {
    SCOPED_TRACE(c.name);
    const Bytes fields = Oracle(c).fields;
    for (std::size_t kept = 0; kept < fields.size(); ++kept) {
      const Bytes cut(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(kept));
      EXPECT_TRUE(Decode(MessageFrame(c.id, cut), DispatchResult::kMalformed).empty()) << kept;
    }
  }
}

TEST(IncomingMessageTest, BytesBehindTheLastFieldAreIgnored) {
  const IncomingCase& move = CaseNamed("PCMove");
  const OracleMessage message = Oracle(move);
  Bytes longer = message.fields;
  longer.insert(longer.end(), {0xAA, 0xBB, 0xCC});
  EXPECT_EQ(Decode(MessageFrame(move.id, longer), DispatchResult::kDelivered),
            std::vector<std::string>{"PCMove" + message.arguments});
}

TEST(IncomingMessageTest, IdsOutsideTheTableProduceNoCall) {
  std::set<std::uint16_t> known(std::begin(kIncomingIds), std::end(kIncomingIds));
  // 0x010A is a request the server never answers; 0x0000 and 0xFFFF are no ids.
  for (std::uint16_t id : {0x010A, 0x0000, 0x0005, 0x0800, 0x0A08, 0xFFFF}) {
    ASSERT_EQ(known.count(id), 0u);
    EXPECT_TRUE(Decode(MessageFrame(id, {1, 2, 3, 4}), DispatchResult::kUnknownId).empty()) << id;
  }
}

TEST(IncomingMessageTest, TheNoticeFrameWithoutFieldsCallsItsOperationOnce) {
  const Bytes frame{0xF1, 0x06, 0x00, 0x0B, 0x01, 0xF2};
  EXPECT_EQ(Decode(frame, DispatchResult::kDelivered), std::vector<std::string>{"CharacterNotice()"});
}

TEST(IncomingMessageTest, StartAndEndBytesAreNotExamined) {
  const Bytes frame{0x00, 0x06, 0x00, 0x0B, 0x01, 0x00};
  EXPECT_EQ(Decode(frame, DispatchResult::kDelivered), std::vector<std::string>{"CharacterNotice()"});
}

TEST(IncomingMessageTest, MagicNumbersArriveOneHigherAndWrap) {
  const Bytes frame = MessageFrame(0x0108, peers::Wire().u8(3).u8(0).u8(9).u8(255).u8(8).u8(254).u8(7).bytes());
  EXPECT_EQ(Decode(frame, DispatchResult::kDelivered),
            std::vector<std::string>{"CharacterMagicList(3,[1 0 255],[9 8 7])"});
}

TEST(IncomingMessageTest, TheKillerIsACharacterIdForKindZeroAndAnObjectKeyOtherwise) {
  struct Case {
    std::uint16_t id;
    Bytes fields;
    const char* call;
  };
  const Case cases[] = {
      {0x0507, peers::Wire().u32(77).u8(0).u32(0x01020304).bytes(), "PCDeath(77,0,16909060)"},
      {0x0507, peers::Wire().u32(77).u8(1).u16(0x0012).u8(0x34).u8(0x56).bytes(),
       "PCDeath(77,1,1193046)"},
      {0x0608, peers::Wire().key(0x00ABCDEF).u8(2).key(0x00123456).bytes(),
       "NPCDeath(11259375,2,1193046)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.fields.size(), 9u);
    EXPECT_EQ(Decode(MessageFrame(c.id, c.fields), DispatchResult::kDelivered),
              std::vector<std::string>{c.call});
  }
}

TEST(IncomingMessageTest, TheLootKeyIsTheThirdArgument) {
  const Bytes fields = peers::Wire().u8(0).u32(5).u16(0x0001).u8(0x02).u8(0x03).u8(4).u8(5).u8(6)
                           .u8(7).u16(8).u16(9).u32(10).u8(11).bytes();
  EXPECT_EQ(Decode(MessageFrame(0x060B, fields), DispatchResult::kDelivered),
            std::vector<std::string>{"NPCGetLootItem(0,5,66051,4,5,6,7,8,9,10,11)"});
}

TEST(IncomingMessageTest, NamesAndChatLinesOfTheirFullLengthArriveWhole) {
  const std::string name(20, 'n');
  const std::string line(128, 'm');
  const Bytes frame = MessageFrame(0x0301, peers::Wire().u8(1).text(name).text(line).bytes());
  EXPECT_EQ(Decode(frame, DispatchResult::kDelivered),
            std::vector<std::string>{"ChatNormal(1,\"" + name + "\",\"" + line + "\")"});
}

TEST(IncomingMessageTest, OverlongTextsAreCutToTheirBuffersAndTheFieldsBehindStayInPlace) {
  // A 24-byte name buffer keeps 23 bytes, a 132-byte line 131, a list name 20.
  const Bytes chat = MessageFrame(0x0301, peers::Wire().u8(1).text(std::string(40, 'n'))
                                              .text(std::string(300, 'm')).bytes());
  EXPECT_EQ(Decode(chat, DispatchResult::kDelivered),
            std::vector<std::string>{"ChatNormal(1,\"" + std::string(23, 'n') + "\",\"" +
                                     std::string(131, 'm') + "\")"});

  const Bytes invite = MessageFrame(0x0801, peers::Wire().u8(0).u32(9).text(std::string(30, 'x')).bytes());
  EXPECT_EQ(Decode(invite, DispatchResult::kDelivered),
            std::vector<std::string>{"PartyInvite(0,9,\"" + std::string(23, 'x') + "\")"});

  const Bytes party = MessageFrame(0x0804, peers::Wire().u8(1).u32(1).u8(2).u8(3).u16(4).f32(5).f32(6)
                                              .u16(7).u16(8).u16(9).u16(10).u8(11)
                                              .text(std::string(25, 'p')).bytes());
  EXPECT_EQ(Decode(party, DispatchResult::kDelivered),
            std::vector<std::string>{"PartyList(1,[1],[2],[3],[4],[5],[6],[7],[8],[9],[10],[11],[\"" +
                                     std::string(20, 'p') + "\"])"});
}

TEST(IncomingMessageTest, ACutNeverSplitsADoubleByteCharacter) {
  // 22 ASCII bytes then a two-byte character: the character does not fit the
  // 23 bytes a name keeps, so it goes whole.
  const std::string name = std::string(22, 'a') + "\xB0\xA1" + "b";
  const Bytes frame = MessageFrame(0x0801, peers::Wire().u8(0).u32(9).text(name).bytes());
  EXPECT_EQ(Decode(frame, DispatchResult::kDelivered),
            std::vector<std::string>{"PartyInvite(0,9,\"" + std::string(22, 'a') + "\")"});
}

TEST(IncomingMessageTest, AListCountBeyondTheFrameIsDroppedBeforeAnythingIsAllocated) {
  // 65535 Roc entries claimed, two bytes present.
  const Bytes frame = MessageFrame(0x0109, peers::Wire().u16(0xFFFF).u16(1).bytes());
  EXPECT_TRUE(Decode(frame, DispatchResult::kMalformed).empty());
}

}  // namespace
}  // namespace corvant
