// The demo server's travels against its world, without a connection.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DemoTravel.h"
#include "DemoWorld.h"
#include "Wire.h"

namespace {

using peers::Bytes;
using peers::DemoWorld;
using peers::Wire;

// The id the world is given as the character's own; answers that name the character lead with it,
// as in the 0x0202, 0x0201 and 0x050A frames below.
constexpr std::uint32_t kOwnId = 1002;

class DemoTravelTest : public ::testing::Test {
 protected:
  // Attaches the travels to the world, so the world's requests reach them, then gives the world
  // the own id its answers carry.
  void SetUp() override {
    travel_.AttachTo(world_);
    world_.SetOwnId(kOwnId);
  }
  // Sends one request with its fields and returns every frame the world answers; an empty list
  // means the world answered nothing itself.
  DemoWorld::Frames Ask(std::uint16_t request, const Wire& fields) {
    DemoWorld::Frames out;
    world_.OnRequest(request, fields.bytes(), &out);
    return out;
  }
  // The fields of an entry request in order: the map, x, a fixed height of 8, then z.
  static Wire Enter(std::uint16_t map, float x, float z) { return Wire().u16(map).f32(x).f32(8.0f).f32(z); }

  // A purse of 150: one fare leaves 50 (as the first flight below shows), too little for a second.
  static peers::DemoTravelSettings SmallPurse() {
    peers::DemoTravelSettings settings;
    settings.money = 150;
    return settings;
  }

  DemoWorld world_;
  peers::DemoTravel travel_{SmallPurse()};
};

TEST_F(DemoTravelTest, AReturnAfterAnExitPlacesTheCharacterWhereItAsked) {
  // The first entry is the table's.
  EXPECT_TRUE(Ask(0x0201, Enter(DemoWorld::kHomeMap, 360.0f, 215.0f)).empty());
  EXPECT_FALSE(world_.TakeAnsweredInstead());
  // The wolf's frame is observed here so that the world can give it back when the client returns
  // to the village.
  world_.Observe(0x0601, Wire().key(0x00010001).u32(1).f32(336.0f).f32(229.0f).u16(80).u8(0).bytes());

  EXPECT_EQ(Ask(0x0202, Wire()), DemoWorld::Frames{Wire().u32(kOwnId).Frame(0x0202)});
  // A field entry is answered by the world itself: the position is echoed, then weather 1.
  const DemoWorld::Frames field = Ask(0x0201, Enter(1, 120.0f, 330.0f));
  EXPECT_TRUE(world_.TakeAnsweredInstead());
  EXPECT_EQ(field, (DemoWorld::Frames{Wire().u32(kOwnId).f32(120.0f).f32(8.0f).f32(330.0f).Frame(0x0201),
                                      Wire().u8(1).Frame(0x0403)}));
  // The village's NPCs keep still while the client is away.
  DemoWorld::Frames moves;
  // Forty ticks, 500 apart, over twenty seconds.
  for (std::uint64_t t = 0; t < 20000; t += 500) world_.Tick(t, &moves);
  EXPECT_TRUE(moves.empty());

  Ask(0x0202, Wire());
  const DemoWorld::Frames village = Ask(0x0201, Enter(DemoWorld::kHomeMap, 740.0f, 240.0f));
  ASSERT_EQ(village.size(), 3u) << "own entry, the wolf, the weather";
  EXPECT_EQ(village[1], Wire().key(0x00010001).u32(1).f32(336.0f).f32(229.0f).u16(80).u8(0).Frame(0x0601));
  EXPECT_EQ(village[2], Wire().u8(0).Frame(0x0403));
  // The status request after a move comes with a revival: full pools.
  EXPECT_EQ(Ask(0x0106, Wire()), DemoWorld::Frames{Wire().u32(kOwnId).u16(120).u16(120).u16(40).u16(40).Frame(0x050A)});
  // The revival comes once: a second status request is answered by nothing.
  EXPECT_TRUE(Ask(0x0106, Wire()).empty());
}

TEST_F(DemoTravelTest, RocsAreKeptListedAndChargedFromThePurse) {
  // At first no Roc is kept: the list is a count of 0.
  EXPECT_EQ(Ask(0x0109, Wire()), DemoWorld::Frames{Wire().u16(0).Frame(0x0109)});
  EXPECT_TRUE(world_.TakeAnsweredInstead());
  // The first registration of Roc 1 succeeds with result 0; the second is refused with 1.
  EXPECT_EQ(Ask(0x0206, Wire().u16(1)), DemoWorld::Frames{Wire().u8(0).u16(1).Frame(0x0206)});
  EXPECT_EQ(Ask(0x0206, Wire().u16(1)), DemoWorld::Frames{Wire().u8(1).u16(1).Frame(0x0206)});
  EXPECT_EQ(Ask(0x0109, Wire()), DemoWorld::Frames{Wire().u16(1).u16(1).Frame(0x0109)});
  // A paid flight takes the fare from 150, and the frame carries the 50 left.
  EXPECT_EQ(Ask(0x0207, Wire().u16(0).u16(1)), DemoWorld::Frames{Wire().u8(0).u16(1).u32(50).Frame(0x0207)});
  EXPECT_EQ(Ask(0x0207, Wire().u16(1).u16(1)), DemoWorld::Frames{Wire().u8(1).u16(1).u32(50).Frame(0x0207)})
      << "too little money left";
  EXPECT_EQ(Ask(0x0207, Wire().u16(1).u16(9)), DemoWorld::Frames{Wire().u8(1).u16(9).u32(50).Frame(0x0207)})
      << "an unregistered Roc";
  EXPECT_TRUE(Ask(0x0207, Wire().u16(1)).empty()) << "a short request";
}

TEST_F(DemoTravelTest, TheVillageAndTheFountainAnswer) {
  // Setting the last village is confirmed and kept by the travels.
  EXPECT_EQ(Ask(0x0205, Wire().u16(1)), DemoWorld::Frames{Wire().u8(0).u16(1).Frame(0x0205)});
  EXPECT_EQ(travel_.last_village(), 1);
  // The fountain answers its own frame, then a status with full pools.
  EXPECT_EQ(Ask(0x050C, Wire()), (DemoWorld::Frames{Wire().Frame(0x050C),
                                                    Wire().u32(kOwnId).u16(120).u16(120).u16(40).u16(40).Frame(0x050A)}));
}

}  // namespace

// The fare comes out of the character's purse, the one the status and the
// bag show, once the travels are told to charge it.
TEST(DemoTravelPurse, FlightsArePaidFromTheBelongingsAndRefusedWhenTheyCannotPay) {
  DemoWorld world;
  peers::DemoItems belongings;
  peers::DemoTravel travel;
  travel.AttachTo(world);
  // Charged from the belongings, the travels report the same purse as the belongings.
  travel.ChargeFrom(belongings);
  world.SetOwnId(kOwnId);
  DemoWorld::Frames out;
  world.OnRequest(0x0206, Wire().u16(1).bytes(), &out);
  // The registration's answer is dropped so that only the flight's frame is compared.
  out.clear();
  world.OnRequest(0x0207, Wire().u16(0).u16(1).bytes(), &out);
  EXPECT_EQ(out, DemoWorld::Frames{Wire().u8(0).u16(1).u32(900).Frame(0x0207)});
  EXPECT_EQ(belongings.money(), 900u);
  EXPECT_EQ(travel.money(), 900u);
  // Spending 850 leaves 50, less than a fare, so the next flight is refused and the purse keeps
  // its 50.
  ASSERT_TRUE(belongings.ChangeMoney(-850));
  out.clear();
  world.OnRequest(0x0207, Wire().u16(0).u16(1).bytes(), &out);
  EXPECT_EQ(out, DemoWorld::Frames{Wire().u8(1).u16(1).u32(50).Frame(0x0207)}) << "too little money left";
  EXPECT_EQ(belongings.money(), 50u);
}
