// The legacy build's incoming messages: its 74-slot handler in the older
// revision's id order, every message decoded into its operation, the ids that
// name other messages (or other fields) than in the current revision, and the
// current revision's ids that the older one does not have.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "IncomingCases.h"
#include "corvant/IProtocolHandler.h"
#include "corvant/ProtocolMsgIds.h"

namespace corvant {
namespace {

using peers::Bytes;
using peers::MessageFrame;
using testing::Decode;
using testing::IncomingCase;
using testing::IncomingCases;
using testing::Oracle;
using testing::OracleMessage;
using W = peers::Wire;
using Calls = std::vector<std::string>;

// The vtable slot of a virtual operation: under the Itanium C++ ABI a pointer
// to a virtual member holds 1 + the slot's byte offset in the vtable.
template <class Operation>
std::ptrdiff_t SlotOf(Operation operation) {
  static_assert(sizeof operation == 2 * sizeof(std::ptrdiff_t), "Itanium member pointer");
  std::ptrdiff_t raw;
  std::memcpy(&raw, &operation, sizeof raw);
  return (raw - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

TEST(LegacyIncomingTest, TheTableCoversTheOlderRevisionsIdsInSlotOrder) {
  const std::vector<IncomingCase>& cases = IncomingCases();
  ASSERT_EQ(cases.size(), 69u);
  ASSERT_EQ(kIncomingCount, 69u);
  for (std::size_t i = 0; i < kIncomingCount; ++i) {
    EXPECT_EQ(cases[i].id, kIncomingIds[i]) << "slot " << i + kFirstMessageSlot;
    EXPECT_EQ(SlotOfIncoming(cases[i].id), static_cast<int>(i) + kFirstMessageSlot);
  }
}

TEST(LegacyIncomingTest, TheHandlerHas74OperationsEachInTheSlotOfItsId) {
  EXPECT_EQ(SlotOf(&IProtocolHandler::OnConnect), 0);
  EXPECT_EQ(SlotOf(&IProtocolHandler::OnProtocolMoveMap), 4);
#define CORVANT_INCOMING(id, name, ...) \
  EXPECT_EQ(SlotOf(&IProtocolHandler::OnProtocol##name), SlotOfIncoming(id)) << #name;
#include "corvant/ProtocolTable.def"
  // Slots the older revision is known by.
  EXPECT_EQ(SlotOf(&IProtocolHandler::OnProtocolCharactorList), 9);
  EXPECT_EQ(SlotOf(&IProtocolHandler::OnProtocolMainInterfacePickUpItem), 28);
  EXPECT_EQ(SlotOf(&IProtocolHandler::OnProtocolMainInterfaceDropDownItemMap), 30);
  EXPECT_EQ(SlotOf(&IProtocolHandler::OnProtocolMainInterfaceStatusUp), 34);
  EXPECT_EQ(SlotOf(&IProtocolHandler::OnProtocolChatNotice), 40);
  EXPECT_EQ(SlotOf(&IProtocolHandler::OnProtocolPCStartCasting), 57);
  EXPECT_EQ(SlotOf(&IProtocolHandler::OnProtocolNPCDeath), 63);
  EXPECT_EQ(SlotOf(&IProtocolHandler::OnProtocolTradeSellShopItem), 73);
}

TEST(LegacyIncomingTest, EveryMessageReachesItsOperationWithItsArguments) {
  for (const IncomingCase& c : IncomingCases()) {
    SCOPED_TRACE(c.name);
    const OracleMessage message = Oracle(c);
    EXPECT_EQ(Decode(MessageFrame(c.id, message.fields), DispatchResult::kDelivered),
              Calls{c.name + message.arguments});
  }
}

TEST(LegacyIncomingTest, AMessageCutShortAnywhereIsDroppedWithoutACall) {
  for (const IncomingCase& c : IncomingCases()) {
    SCOPED_TRACE(c.name);
    const Bytes fields = Oracle(c).fields;
    for (std::size_t kept = 0; kept < fields.size(); ++kept) {
      const Bytes cut(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(kept));
      EXPECT_TRUE(Decode(MessageFrame(c.id, cut), DispatchResult::kMalformed).empty()) << kept;
    }
  }
}

struct DifferingCase {
  std::uint16_t id;
  Bytes fields;
  const char* call;  // of the older revision's operation
};

// The messages whose id means another message, or the same message with
// other fields, in the older revision, with their bytes written out.
// 32-bit fields of unfixed type arrive as the u32 of their four bytes.
const std::vector<DifferingCase>& DifferingCases() {
  static const std::vector<DifferingCase> cases = {
      // 0x020B to 0x0213: two ahead of the current revision's ids.
      {0x020B, W().u8(1).u32(70000).u8(2).u8(3).u8(4).u16(500).u16(600).u8(5).bytes(),
       "MainInterfacePickUpItem(1,70000,2,3,4,500,600,5)"},
      {0x020C, W().u8(0).u32(70001).u8(1).u8(2).u8(3).u16(7).u16(8).bytes(),
       "MainInterfaceDropDownItemBag(0,70001,1,2,3,7,8)"},
      {0x020D, W().u8(6).bytes(), "MainInterfaceDropDownItemMap(6)"},
      {0x020E, W().u8(4).bytes(), "MainInterfaceExpireMagic(5)"},
      {0x020F, W().u8(3).bytes(), "MainInterfaceExpireCondition(3)"},
      {0x0210, W().u8(2).bytes(), "ActionSetCondition(2)"},
      {0x0211, W().bytes(), "MainInterfaceStatusUp()"},
      {0x0212, W().u32(123456).bytes(), "MainInterfaceGetExp(123456)"},
      {0x0213, W().u8(255).bytes(), "MainInterfaceSetMagic(0)"},
      // Same operation, other fields.
      {0x0105,
       W().u32(42).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u16(101).u16(102).u16(103).u16(104).u16(105)
           .u16(106).u16(107).u16(108).u16(109).u16(110).f32(1.0f).f32(2.0f).u32(0xDEADBEEF)
           .text("Hero").bytes(),
       "CharacterShapeData(42,1,2,3,4,5,6,101,102,103,104,105,106,107,108,109,110,"
       "1065353216,1073741824,3735928559,\"Hero\")"},
      {0x0107, W().u8(2).u16(10).u16(20).u8(1).u8(2).u8(3).u16(11).u16(21).u8(4).u8(5).u8(6).bytes(),
       "MainInterfaceInventoryData(2,[10 11],[20 21],[1 4],[2 5],[3 6])"},
      {0x0203,
       W().u8(1).u32(43).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7).u16(201).u16(202).u16(203)
           .u16(204).u16(205).u16(206).u16(207).u16(208).u16(209).u32(1).u32(2).u32(3).u8(9)
           .text("Ann").bytes(),
       "MainInterfaceUserShape(1,43,1,2,3,4,5,6,7,201,202,203,204,205,206,207,208,209,1,2,3,9,"
       "\"Ann\")"},
      {0x0401, W().u32(900).u16(3).u16(4).u8(5).f32(10.5f).u32(7).bytes(),
       "MapItemAppear(900,3,4,5,1093140480,7)"},
      {0x0501, W().u8(1).u32(65537).f32(1.0f).f32(2.0f).f32(3.0f).u8(1).bytes(),
       "PCMove(1,65537,1065353216,1073741824,1077936128,1)"},
      {0x0509, W().u8(0).u8(1).u8(2).u32(777).bytes(), "ActionGetItem(0,1,2,777)"},
      {0x050A, W().u16(300).u16(150).bytes(), "PCHPMP(300,150)"},
      {0x050D, W().u32(99).bytes(), "MainInterfaceRequestLevel(99)"},
      {0x050E, W().u32(12).u8(1).u8(6).bytes(), "PCStartCasting(12,1,7)"},
      {0x060A, W().u8(0).u8(1).u8(2).u16(3).u16(4).bytes(), "NPCLootItemList(0,1,[2],[3],[4])"},
      {0x060B, W().u8(0).u8(1).u8(2).u8(3).u16(4).u16(5).bytes(), "NPCGetLootItem(0,1,2,3,4,5)"},
      {0x0703, W().u8(0).u8(2).u16(1).u16(2).u32(3).u16(4).u16(5).u32(6).bytes(),
       "TradeShopItemList(0,2,[1 4],[2 5],[3 6])"},
      {0x0704, W().u8(0).u8(1).u8(2).u16(3).u16(4).u32(5).bytes(), "TradeBuyShopItem(0,1,2,3,4,5)"},
      {0x0705, W().u8(0).u8(1).u8(2).u32(5000).bytes(), "TradeSellShopItem(0,1,2,5000)"},
  };
  return cases;
}

TEST(LegacyIncomingTest, IdsThatDifferFromTheCurrentRevisionReachTheOlderOperations) {
  for (const DifferingCase& c : DifferingCases()) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(Decode(MessageFrame(c.id, c.fields), DispatchResult::kDelivered), Calls{c.call});
  }
}

TEST(LegacyIncomingTest, IdsOfTheCurrentRevisionOnlyProduceNoCall) {
  const std::uint16_t current_only[] = {0x010B, 0x0214, 0x0215, 0x0305, 0x050F, 0x0510,
                                        0x0606, 0x0607, 0x060E, 0x060F, 0x0706, 0x0801,
                                        0x0802, 0x0803, 0x0804, 0x0901, 0x0906, 0x0907,
                                        0x0A01, 0x0A05, 0x0A07};
  for (std::uint16_t id : current_only) {
    EXPECT_EQ(SlotOfIncoming(id), -1) << id;
    EXPECT_TRUE(Decode(MessageFrame(id, {1, 2, 3, 4, 5, 6, 7, 8}), DispatchResult::kUnknownId).empty())
        << id;
  }
}

}  // namespace
}  // namespace corvant
