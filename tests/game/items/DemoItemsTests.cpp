// The demo server's side of the belongings, without a client: the status
// carries the money the server keeps, the shop sells and buys back, items
// move, are used, dropped and picked up, and enough experience brings a
// level; refusals change nothing.
#include <gtest/gtest.h>

#include <vector>

#include "DemoCombat.h"
#include "DemoItems.h"
#include "DemoWorld.h"

namespace {

using peers::Bytes;
using peers::DemoCombat;
using peers::DemoItems;
using peers::DemoWorld;
using peers::Wire;

// The world's own id, which the magic-learning answer repeats.
constexpr std::uint32_t kOwner = 1002;

// The frame id is little-endian in bytes 3 and 4.
std::uint16_t FrameId(const Bytes& frame) { return static_cast<std::uint16_t>(frame[3] | frame[4] << 8); }
// Reads a little-endian value of size bytes, with offset counted from the end of the 5-byte
// header. For example, Field(f, 43, 4) joins bytes 48 to 51, the lowest byte first.
std::uint32_t Field(const Bytes& frame, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(frame[5 + offset + i]) << (8 * i);
  return value;
}

}  // namespace

class DemoItemsTest : public ::testing::Test {
 protected:
  // Combat attaches to the world first, since the item side attaches to both the world and the
  // combat.
  void SetUp() override {
    combat_.AttachTo(world_);
    items_.AttachTo(world_, combat_);
    world_.SetOwnId(kOwner);
  }
  // Passes one request with its fields to the world and returns every frame it answers with.
  DemoWorld::Frames Ask(std::uint16_t request, const Wire& fields) {
    DemoWorld::Frames out;
    world_.OnRequest(request, fields.bytes(), &out);
    return out;
  }
  DemoWorld world_;
  DemoCombat combat_;
  DemoItems items_;
};

// Money sits at offset 43 of the status, and the inventory answer starts with 6. A detail request
// for place (0, 8) answers one frame; the empty place (1, 9) answers none.
TEST_F(DemoItemsTest, StatusAndInventoryAtEntry) {
  const DemoWorld::Frames status = Ask(DemoItems::kStatus, Wire());
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(Field(status[0], 43, 4), 1000u) << "money";
  const DemoWorld::Frames inventory = Ask(DemoItems::kInventory, Wire());
  ASSERT_EQ(inventory.size(), 1u);
  EXPECT_EQ(Field(inventory[0], 0, 1), 6u);
  // Each listed item answers its details; an empty place answers nothing.
  EXPECT_EQ(Ask(DemoItems::kDetail, Wire().u8(0).u8(8)).size(), 1u);
  EXPECT_TRUE(Ask(DemoItems::kDetail, Wire().u8(1).u8(9)).empty());
}

// Shop 1 lists 7 offers. Offer 4, the sword, costs 150 (1000 - 150 = 850), and selling it back
// brings half its price: 850 + 75 = 925.
TEST_F(DemoItemsTest, ShopSellsForMoneyAndBuysBackAtHalf) {
  const DemoWorld::Frames list = Ask(DemoItems::kShopList, Wire().u16(1));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(Field(list[0], 1, 1), 7u);
  const DemoWorld::Frames bought = Ask(DemoItems::kBuy, Wire().u16(1).u8(4));  // the sword, 150
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(Field(bought[0], 0, 1), 0u);
  const std::uint8_t place = static_cast<std::uint8_t>(Field(bought[0], 2, 1));
  EXPECT_EQ(items_.money(), 850u);
  ASSERT_NE(items_.At(1, place), nullptr);
  const DemoWorld::Frames sold = Ask(DemoItems::kSell, Wire().u8(1).u8(place));
  ASSERT_EQ(sold.size(), 1u);
  EXPECT_EQ(Field(sold[0], 4, 4), 925u);
  EXPECT_EQ(items_.At(1, place), nullptr);
  // Refusals: no such offer, no such item, the worn equipment.
  for (const auto& [request, fields] : {std::pair{DemoItems::kBuy, Wire().u16(1).u8(99)},
                                        std::pair{DemoItems::kSell, Wire().u8(1).u8(15)},
                                        std::pair{DemoItems::kSell, Wire().u8(0).u8(8)}}) {
    const DemoWorld::Frames refused = Ask(request, fields);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(Field(refused[0], 0, 1), 1u);
  }
  EXPECT_EQ(items_.money(), 925u);
}

// The potion at (1, 0) answers kUsePotion and its stack drops from 5 to 4; the item at (1, 3)
// answers kUseItem and is used up.
TEST_F(DemoItemsTest, UseMoveDropAndPickUp) {
  const DemoWorld::Frames potion = Ask(DemoItems::kUseItem, Wire().u8(1).u8(0));
  ASSERT_EQ(potion.size(), 1u);
  EXPECT_EQ(FrameId(potion[0]), DemoItems::kUsePotion);
  EXPECT_EQ(items_.At(1, 0)->count, 4);
  const DemoWorld::Frames scroll = Ask(DemoItems::kUseItem, Wire().u8(1).u8(3));
  ASSERT_EQ(scroll.size(), 1u);
  EXPECT_EQ(FrameId(scroll[0]), DemoItems::kUseItem);
  EXPECT_EQ(items_.At(1, 3), nullptr);

  // A move answers result 0 when it is done and 1 when it is refused.
  EXPECT_EQ(Field(Ask(DemoItems::kMoveItem, Wire().u8(1).u8(4).u8(1).u8(9))[0], 0, 1), 0u);
  EXPECT_EQ(items_.At(1, 9)->count, 1);
  EXPECT_EQ(Field(Ask(DemoItems::kMoveItem, Wire().u8(1).u8(4).u8(1).u8(0))[0], 0, 1), 1u) << "another item there";
  EXPECT_EQ(Field(Ask(DemoItems::kMoveItem, Wire().u8(1).u8(4).u8(200).u8(255))[0], 0, 1), 1u);

  // A drop answers two frames, the second announcing the ground item, with that item's id at
  // offset 0. Picking it up removes it from the ground, and a second pickup of the same id is
  // refused.
  const DemoWorld::Frames dropped = Ask(DemoItems::kDropItem, Wire().u8(1).u8(9).f32(10.0f).f32(20.0f));
  ASSERT_EQ(dropped.size(), 2u);
  EXPECT_EQ(FrameId(dropped[1]), DemoItems::kGroundAppear);
  const std::uint32_t id = Field(dropped[1], 0, 4);
  EXPECT_EQ(items_.At(1, 9), nullptr);
  const DemoWorld::Frames picked = Ask(DemoItems::kPickUp, Wire().u32(id).f32(10.0f).f32(20.0f));
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(Field(picked[0], 0, 1), 0u);
  EXPECT_EQ(FrameId(picked[1]), DemoItems::kGroundDisappear);
  EXPECT_EQ(Field(Ask(DemoItems::kPickUp, Wire().u32(id).f32(0).f32(0))[0], 0, 1), 1u) << "picked up once only";

  // Dropping 300 leaves 700, and 5000 is more than the purse holds, so that drop is refused.
  // Picking the dropped money up brings the purse back to 1000.
  const DemoWorld::Frames money = Ask(DemoItems::kDropMoney, Wire().u16(300).f32(1.0f).f32(2.0f));
  ASSERT_EQ(money.size(), 2u);
  EXPECT_EQ(Field(money[0], 1, 4), 700u);
  EXPECT_EQ(Field(Ask(DemoItems::kDropMoney, Wire().u16(5000).f32(1.0f).f32(2.0f))[0], 0, 1), 1u);
  Ask(DemoItems::kPickUp, Wire().u32(Field(money[1], 0, 4)).f32(0).f32(0));
  EXPECT_EQ(items_.money(), 1000u);
}

// Each 1-hit-point NPC is worth 50 points, so two kills give exactly 100 and a single level.
TEST_F(DemoItemsTest, EveryHundredPointsOfExperienceBringALevel) {
  std::vector<std::uint16_t> answers;
  // NPCs of 1 hit point die at the first blow that lands: 50 points each.
  for (std::uint32_t key : {0x00010001u, 0x00010002u}) {
    world_.Observe(DemoWorld::kNpcAppear, Wire().key(key).u32(1).f32(336.0f).f32(229.0f).u16(1).u8(0).bytes());
    for (int blow = 0; blow < 20; ++blow) {
      const DemoWorld::Frames out = Ask(DemoCombat::kAttackNpc, Wire().key(key));
      for (const Bytes& frame : out) answers.push_back(FrameId(frame));
      // The loop stops once the experience reaches a nonzero multiple of 100, or once the NPC is
      // dead.
      if (combat_.experience() % 100 == 0 && combat_.experience() != 0) break;
      if (world_.FindNpc(key) != nullptr && !world_.FindNpc(key)->alive) break;
    }
  }
  ASSERT_EQ(combat_.experience(), 100u);
  // The level comes after the experience that reached it, and only once.
  std::vector<std::uint16_t> tail;
  for (std::uint16_t id : answers) {
    if (id == DemoCombat::kGetExp || id == DemoItems::kLevel) tail.push_back(id);
  }
  EXPECT_EQ(tail, (std::vector<std::uint16_t>{DemoCombat::kGetExp, DemoCombat::kGetExp, DemoItems::kLevel}));
  const DemoWorld::Frames status = Ask(DemoItems::kStatus, Wire());
  // The level is at offset 0 of the status and the experience at offset 25.
  EXPECT_EQ(Field(status[0], 0, 1), 8u) << "the status tells the new level";
  EXPECT_EQ(Field(status[0], 25, 4), 100u) << "and the experience";
}

// The lesson list begins with result 0 and a count of 2; each offer then gives its magic, counted
// from 0, and its price. Learning offer 1 costs 80, leaving 920, and adds magic 7.
TEST_F(DemoItemsTest, LessonsTeachForMoneyAndRefuseWhatThePurseCannotPay) {
  EXPECT_EQ(Ask(DemoItems::kMagicLessons, Wire().u16(1)),
            DemoWorld::Frames{Wire().u8(0).u8(2).u8(4).u32(60).u8(6).u32(80).Frame(DemoItems::kMagicLessons)})
      << "frost shard (5) for 60 and ward (7) for 80, counted from 0";
  EXPECT_EQ(Ask(DemoItems::kLearnMagic, Wire().u16(1).u8(1)),
            DemoWorld::Frames{Wire().u8(0).u32(kOwner).u8(6).u32(920).Frame(DemoItems::kLearnMagic)});
  EXPECT_EQ(items_.money(), 920u);
  EXPECT_EQ(items_.learned(), std::vector<std::uint8_t>{7});
  // Another shop, an offer it lacks, or too little money: refused (4), nothing paid.
  ASSERT_TRUE(items_.ChangeMoney(-900));
  // These ask shop 2, offer 2 that shop 1 lacks, and offer 0 at 60 with only 20 in the purse; each
  // answers 4, and nothing is paid or learned.
  for (const Wire& asked : {Wire().u16(2).u8(0), Wire().u16(1).u8(2), Wire().u16(1).u8(0)}) {
    const DemoWorld::Frames refused = Ask(DemoItems::kLearnMagic, asked);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(Field(refused[0], 0, 1), 4u);
  }
  EXPECT_EQ(items_.money(), 20u);
  EXPECT_EQ(items_.learned().size(), 1u);
}
