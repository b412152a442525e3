// The demo server's loot, bank and exchange, without a client: the frames
// it answers and what it keeps.
#include <gtest/gtest.h>

#include <vector>

#include "DemoItems.h"
#include "DemoLoot.h"
#include "DemoWorld.h"

namespace {

using peers::Bytes;
using peers::DemoLoot;
using peers::DemoWorld;
using peers::Wire;

// kLooter is the client's own id and kWalker is another player entering at (4, 0, 4). The two keys
// below are NPCs, and SetUp kills only the first.
constexpr std::uint32_t kLooter = 1002;
constexpr std::uint32_t kWalker = 2001;
constexpr std::uint32_t kDeadWolf = 0x00010001;
constexpr std::uint32_t kLiveGuard = 0x00010002;

// The frame id sits little-endian in bytes 3 and 4, so bytes 0x02, 0x0A read as 0x0A02. Fields
// start at byte 5.
std::uint16_t FrameId(const Bytes& frame) { return static_cast<std::uint16_t>(frame[3] | frame[4] << 8); }
// Reads size bytes little-endian starting at frame byte 5 + offset, so payload bytes E9 03 00 00
// read as 1001. offset + size must lie inside the frame.
std::uint32_t Field(const Bytes& frame, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(frame[5 + offset + i]) << (8 * i);
  return value;
}

class DemoLootTest : public ::testing::Test {
 protected:
  // Loot is attached before the observations so it sees them all. Both NPCs appear at the same
  // spot, the first dies with kLooter in its death record, and then both players enter.
  void SetUp() override {
    loot_.AttachTo(world_);
    world_.SetOwnId(kLooter);
    for (const std::uint32_t key : {kDeadWolf, kLiveGuard}) {
      world_.Observe(DemoWorld::kNpcAppear, Wire().key(key).u32(1).f32(336.0f).f32(229.0f).u16(80).u8(0).bytes());
    }
    world_.Observe(DemoWorld::kNpcDeath, Wire().key(kDeadWolf).u8(0).u32(kLooter).bytes());
    world_.Observe(DemoWorld::kEnter, Wire().u32(kLooter).f32(0).f32(0).f32(0).bytes());
    world_.Observe(DemoWorld::kEnter, Wire().u32(kWalker).f32(4).f32(0).f32(4).bytes());
  }
  // Sends one request and returns every frame the world answered with, in order.
  DemoWorld::Frames Ask(std::uint16_t id, const Wire& fields) {
    DemoWorld::Frames out;
    world_.OnRequest(id, fields.bytes(), &out);
    return out;
  }
  std::vector<std::uint16_t> Ids(const DemoWorld::Frames& frames) const {
    std::vector<std::uint16_t> ids;
    for (const Bytes& f : frames) ids.push_back(FrameId(f));
    return ids;
  }

  // belongings_ is declared before loot_, so it is already constructed when loot_ takes it in its
  // initializer.
  DemoWorld world_;
  peers::DemoItems belongings_;
  DemoLoot loot_{belongings_};
};

// A live NPC's list is refused with result 1. The wolf's list gives result 0 and 3 rows of 10
// bytes after a 2-byte header, with kind at row offset 1 and amount at offset 3. Taking row 1 adds
// 120 money, row 0 lands in bag 1 as item 100, and taking row 0 again is refused. Emptying the
// last row also sends kNpcRemove. A request without a key, or with row 200, gets result 1.
TEST_F(DemoLootTest, ADeadNpcsLootIsListedPickedUpPieceByPieceAndTheBodyThenGoes) {
  EXPECT_EQ(Field(Ask(DemoLoot::kLootList, Wire().key(kLiveGuard))[0], 0, 1), 1u) << "a live NPC has no loot";
  const DemoWorld::Frames list = Ask(DemoLoot::kLootList, Wire().key(kDeadWolf));
  ASSERT_EQ(Ids(list), std::vector<std::uint16_t>{DemoLoot::kLootList});
  EXPECT_EQ(Field(list[0], 0, 1), 0u);
  ASSERT_EQ(Field(list[0], 1, 1), 3u);
  // Row 1 is the gold: state, kind 14, amount 120.
  EXPECT_EQ(Field(list[0], 2 + 10 + 1, 2), 14u);
  EXPECT_EQ(Field(list[0], 2 + 10 + 3, 2), 120u);

  const std::uint32_t purse = belongings_.money();
  const DemoWorld::Frames gold = Ask(DemoLoot::kGetLoot, Wire().key(kDeadWolf).u8(1));
  ASSERT_EQ(Ids(gold), std::vector<std::uint16_t>{DemoLoot::kGetLoot});
  EXPECT_EQ(Field(gold[0], 0, 1), 0u);
  EXPECT_EQ(Field(gold[0], 1, 4), kLooter);
  EXPECT_EQ(belongings_.money(), purse + 120);
  // A piece goes where the bag takes it; a piece taken is gone.
  const DemoWorld::Frames pelt = Ask(DemoLoot::kGetLoot, Wire().key(kDeadWolf).u8(0));
  EXPECT_EQ(Field(pelt[0], 10, 1), 1u);
  const peers::DemoItem* there = belongings_.At(1, static_cast<std::uint8_t>(Field(pelt[0], 11, 1)));
  ASSERT_NE(there, nullptr);
  EXPECT_EQ(there->number, 100);
  EXPECT_EQ(Field(Ask(DemoLoot::kGetLoot, Wire().key(kDeadWolf).u8(0))[0], 0, 1), 1u);
  const DemoWorld::Frames bone = Ask(DemoLoot::kGetLoot, Wire().key(kDeadWolf).u8(2));
  EXPECT_EQ(Ids(bone), (std::vector<std::uint16_t>{DemoLoot::kGetLoot, DemoWorld::kNpcRemove}));
  EXPECT_EQ(belongings_.At(1, static_cast<std::uint8_t>(Field(bone[0], 11, 1)))->number, 101);
  // Short and hostile requests are refused, never read past their end.
  EXPECT_EQ(Field(Ask(DemoLoot::kGetLoot, Wire().u8(1))[0], 0, 1), 1u);
  EXPECT_EQ(Field(Ask(DemoLoot::kGetLoot, Wire().key(kDeadWolf).u8(200))[0], 0, 1), 1u);
}

// The list carries 500 bank money and 2 items. In order: 0→5 succeeds, and 0→6 fails because 0 is
// now empty. 5→80 lies beyond the bank. Bag place 0 is taken, place 5 succeeds, and place 6 fails
// because bank 5 is now empty. Bag 5→bank 79 succeeds, bag 6→bank 2 has nothing to move, and the
// 100000 amounts are refused. That leaves 500 + 100 - 300 = 300 in the bank, with the purse 200
// up.
TEST_F(DemoLootTest, TheBankKeepsItsItemsAndMoneyThroughMoves) {
  const DemoWorld::Frames list = Ask(DemoLoot::kBankList, Wire());
  ASSERT_EQ(Ids(list), std::vector<std::uint16_t>{DemoLoot::kBankList});
  EXPECT_EQ(Field(list[0], 1, 4), 500u);
  EXPECT_EQ(Field(list[0], 5, 1), 2u);
  struct Step {
    std::uint16_t request;
    Wire fields;
    std::uint8_t result;
  };
  const std::uint32_t purse = belongings_.money();
  // Place 0 of bag 1 holds the character's draughts; places 5 and 6 are free.
  const Step steps[] = {
      {DemoLoot::kBankToBank, Wire().u8(0).u8(5), 0},     {DemoLoot::kBankToBank, Wire().u8(0).u8(6), 1},
      {DemoLoot::kBankToBank, Wire().u8(5).u8(80), 1},    {DemoLoot::kBankToBag, Wire().u8(5).u8(1).u8(0), 1},
      {DemoLoot::kBankToBag, Wire().u8(5).u8(1).u8(5), 0}, {DemoLoot::kBankToBag, Wire().u8(5).u8(1).u8(6), 1},
      {DemoLoot::kBagToBank, Wire().u8(1).u8(5).u8(79), 0}, {DemoLoot::kBagToBank, Wire().u8(1).u8(6).u8(2), 1},
      {DemoLoot::kMoneyIn, Wire().u32(100), 0},           {DemoLoot::kMoneyIn, Wire().u32(100000), 1},
      {DemoLoot::kMoneyOut, Wire().u32(300), 0},          {DemoLoot::kMoneyOut, Wire().u32(100000), 1},
  };
  for (const Step& step : steps) {
    const DemoWorld::Frames answer = Ask(step.request, step.fields);
    ASSERT_EQ(Ids(answer), std::vector<std::uint16_t>{step.request});
    EXPECT_EQ(Field(answer[0], 0, 1), step.result) << std::hex << step.request;
  }
  // The shield went to place 5, into the bag, and back into place 79.
  EXPECT_FALSE(DemoLoot::IsPresent(loot_.bank()[0]));
  EXPECT_FALSE(DemoLoot::IsPresent(loot_.bank()[5]));
  EXPECT_EQ(loot_.bank()[79].kind, 2);
  EXPECT_EQ(loot_.bank_money(), 500u + 100 - 300);
  EXPECT_EQ(belongings_.money(), purse - 100 + 300);
}

// A bank piece goes to the bag place the client names: an empty one, or one
// whose stack of the same item it joins; any other place refuses it, so the
// client never hears of a place it did not ask for.
TEST_F(DemoLootTest, ABankPieceGoesToTheNamedPlaceOrJoinsTheStackThere) {
  // Bag 1: draughts (5) at place 0, elixirs at 2; bank place 1 holds a bow.
  loot_.SetBankPlace(3, {13, 1, 1});
  // Bank places 3 and 4 get the same triple. Each reply echoes the bag and place asked for, even
  // when refused. Only the join onto the draughts (5→6) and the move to empty place 9 succeed.
  loot_.SetBankPlace(4, {13, 1, 1});
  const struct {
    const char* what;
    std::uint8_t bankPlace, bag, place, result;
  } kMoves[] = {
      {"onto another item's stack", 3, 1, 2, 1},
      {"a bow onto the draughts", 1, 1, 0, 1},
      {"onto its own stack", 3, 1, 0, 0},
      {"to an empty place", 4, 1, 9, 0},
      {"to the worn places", 1, 0, 8, 1},
  };
  for (const auto& m : kMoves) {
    const DemoWorld::Frames answer = Ask(DemoLoot::kBankToBag, Wire().u8(m.bankPlace).u8(m.bag).u8(m.place));
    ASSERT_EQ(Ids(answer), std::vector<std::uint16_t>{DemoLoot::kBankToBag}) << m.what;
    EXPECT_EQ(Field(answer[0], 0, 1), m.result) << m.what;
    EXPECT_EQ(Field(answer[0], 2, 1), m.bag) << m.what;
    EXPECT_EQ(Field(answer[0], 3, 1), m.place) << m.what;
  }
  EXPECT_EQ(belongings_.At(1, 0)->count, 6);
  ASSERT_NE(belongings_.At(1, 9), nullptr);
  EXPECT_EQ(belongings_.At(1, 9)->number, 1);
  EXPECT_EQ(belongings_.At(1, 2)->count, 2);
  EXPECT_TRUE(DemoLoot::IsPresent(loot_.bank()[1]));
  EXPECT_FALSE(DemoLoot::IsPresent(loot_.bank()[3]));
}

// Runs with value 1 first, which ends the exchange with result 1 and leaves money and bag
// unchanged, so the second round can offer the same elixirs. Unknown id 4444 is refused. Opening
// sends three frames, with the partner's id in the second. A repeated index or index 10 is
// refused. Value 0 completes the exchange: money goes -50 + 200, and bag place 2 then holds kind
// 10.
TEST_F(DemoLootTest, TheWalkerAcceptsAnExchangeOffersAndEndsItAsTheClientChooses) {
  for (const std::uint8_t agree : {1, 0}) {
    SCOPED_TRACE(static_cast<int>(agree));
    EXPECT_EQ(Field(Ask(DemoLoot::kExchangeRequest, Wire().u32(4444))[0], 0, 1), 1u) << "nobody there";
    const DemoWorld::Frames opened = Ask(DemoLoot::kExchangeRequest, Wire().u32(kWalker));
    ASSERT_EQ(Ids(opened), (std::vector<std::uint16_t>{DemoLoot::kExchangeRequest, DemoLoot::kExchangePutUp,
                                                       DemoLoot::kExchangeMoney}));
    EXPECT_EQ(Field(opened[1], 1, 4), kWalker);
    EXPECT_EQ(Field(Ask(DemoLoot::kExchangePutUp, Wire().u8(1).u8(2).u8(0))[0], 0, 1), 0u);
    EXPECT_EQ(Field(Ask(DemoLoot::kExchangePutUp, Wire().u8(1).u8(3).u8(0))[0], 0, 1), 1u) << "index taken";
    EXPECT_EQ(Field(Ask(DemoLoot::kExchangePutUp, Wire().u8(1).u8(3).u8(10))[0], 0, 1), 1u) << "beyond ten";
    EXPECT_EQ(Field(Ask(DemoLoot::kExchangeMoney, Wire().u32(100000))[0], 0, 1), 1u);
    EXPECT_EQ(Field(Ask(DemoLoot::kExchangeMoney, Wire().u32(50))[0], 0, 1), 0u);
    const std::uint32_t before = belongings_.money();
    const DemoWorld::Frames end = Ask(DemoLoot::kExchangeEnd, Wire().u8(agree));
    if (agree == 0) {
      ASSERT_EQ(Ids(end), (std::vector<std::uint16_t>{DemoLoot::kExchangeEnd, DemoLoot::kExchangeItems}));
      EXPECT_EQ(Field(end[0], 0, 1), 0u);
      EXPECT_EQ(Field(end[1], 0, 1), 2u);
      EXPECT_EQ(belongings_.money(), before - 50 + 200);
      // The elixirs offered went; the partner's potion took the free place.
      ASSERT_NE(belongings_.At(1, 2), nullptr);
      EXPECT_EQ(belongings_.At(1, 2)->kind, 10);
    } else {
      ASSERT_EQ(Ids(end), std::vector<std::uint16_t>{DemoLoot::kExchangeEnd});
      EXPECT_EQ(Field(end[0], 0, 1), 1u);
      EXPECT_EQ(belongings_.money(), before);
      EXPECT_NE(belongings_.At(1, 2), nullptr);
    }
  }
}

}  // namespace
