// The demo world's fights, without a client: a struck NPC answers with the
// attack result and its hit points, strikes back while it lives and dies at
// 0 with the experience; magic on it and on the ground answers by the magic;
// requests about NPCs that are not there, dead NPCs and short requests
// answer nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DemoCombat.h"
#include "DemoWorld.h"

namespace {

using peers::Bytes;
using peers::DemoCombat;
using peers::DemoWorld;
using peers::Wire;

constexpr std::uint32_t kFighter = 1002;
constexpr std::uint32_t kWolfKey = 0x00010001;

std::uint16_t IdOf(const Bytes& frame) { return static_cast<std::uint16_t>(frame[3] | frame[4] << 8); }
// The little-endian value at a field offset.
std::uint32_t FieldAt(const Bytes& frame, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(frame[5 + offset + i]) << (8 * i);
  return value;
}

class DemoCombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    combat_.AttachTo(world_);
    world_.SetOwnId(kFighter);
    // The wolf appears with 80 hit points.
    world_.Observe(DemoWorld::kNpcAppear, Wire().key(kWolfKey).u32(1).f32(336.0f).f32(229.0f).u16(80).u8(0).bytes());
  }
  std::vector<std::uint16_t> Ids(const DemoWorld::Frames& frames) const {
    std::vector<std::uint16_t> ids;
    for (const Bytes& f : frames) ids.push_back(IdOf(f));
    return ids;
  }
  DemoWorld::Frames Request(std::uint16_t id, const Bytes& fields) {
    DemoWorld::Frames out;
    world_.OnRequest(id, fields, &out);
    for (const Bytes& f : out) world_.Observe(IdOf(f), Bytes(f.begin() + 5, f.end() - 1));
    return out;
  }

  DemoWorld world_;
  DemoCombat combat_;
};

TEST_F(DemoCombatTest, BlowsWoundTheWolfUntilItDiesAndEveryBlowWhileItLivesIsAnswered) {
  std::uint32_t hp = 80;
  std::uint32_t ownHp = 120;
  int blows = 0;
  while (hp > 0) {
    ASSERT_LT(++blows, 40) << "the wolf dies in the end";
    const DemoWorld::Frames out = Request(DemoCombat::kAttackNpc, Wire().key(kWolfKey).bytes());
    ASSERT_GE(out.size(), 2u);
    const Bytes& result = out[0];
    ASSERT_EQ(IdOf(result), DemoCombat::kAttackNpc);
    const std::uint32_t outcome = FieldAt(result, 0, 1);
    const std::uint32_t damage = FieldAt(result, 11, 2);
    EXPECT_EQ(FieldAt(result, 1, 4), kFighter);
    EXPECT_EQ(outcome == DemoCombat::kMiss, damage == 0) << blows;
    if (outcome == DemoCombat::kCritical) {
      EXPECT_GE(damage, 20u);
    }
    hp = damage < hp ? hp - damage : 0;
    ASSERT_EQ(IdOf(out[1]), DemoCombat::kNpcHpMp);
    EXPECT_EQ(FieldAt(out[1], 6, 2), hp) << blows;
    if (hp > 0) {
      ASSERT_EQ(Ids(out), (std::vector<std::uint16_t>{DemoCombat::kAttackNpc, DemoCombat::kNpcHpMp,
                                                      DemoCombat::kNpcAttack, DemoCombat::kOwnHpMp}));
      const std::uint32_t counter = FieldAt(out[2], 9, 2);
      EXPECT_GE(counter, 3u);
      ownHp = counter < ownHp ? ownHp - counter : 1;
      EXPECT_EQ(FieldAt(out[3], 0, 4), kFighter);
      EXPECT_EQ(FieldAt(out[3], 6, 2), ownHp);
      EXPECT_EQ(combat_.own_hp(), ownHp);
    } else {
      ASSERT_EQ(Ids(out), (std::vector<std::uint16_t>{DemoCombat::kAttackNpc, DemoCombat::kNpcHpMp,
                                                      DemoCombat::kNpcDeath, DemoCombat::kGetExp}));
      EXPECT_EQ(FieldAt(out[2], 5, 4), kFighter) << "killed by the own character";
      EXPECT_EQ(FieldAt(out[3], 0, 4), 50u);
    }
  }
  EXPECT_GE(blows, 3);
  EXPECT_FALSE(world_.FindNpc(kWolfKey)->alive);
  EXPECT_TRUE(Request(DemoCombat::kAttackNpc, Wire().key(kWolfKey).bytes()).empty()) << "a dead wolf";
}

TEST_F(DemoCombatTest, MagicAnswersByWhatIsCastAndBadRequestsAnswerNothing) {
  const struct {
    const char* what;
    std::uint16_t request;
    Bytes fields;
    std::vector<std::uint16_t> ids;
    std::uint32_t result;  // of the magic reply
  } kCases[] = {
      {"the fire bolt on the wolf", DemoCombat::kMagicNpc, Wire().u8(0).key(kWolfKey).bytes(),
       {DemoCombat::kStartCasting, DemoCombat::kMagicNpc, DemoCombat::kNpcHpMp, DemoCombat::kNpcAttack,
        DemoCombat::kOwnHpMp},
       0},
      {"a place past the known magic", DemoCombat::kMagicNpc, Wire().u8(5).key(kWolfKey).bytes(),
       {DemoCombat::kStartCasting, DemoCombat::kMagicNpc}, 3},
      {"the quake, second in the list, on the ground", DemoCombat::kMagicGround,
       Wire().u8(1).f32(1.0f).f32(2.0f).bytes(), {DemoCombat::kMagicGround}, 0},
      {"the fire bolt on the ground", DemoCombat::kMagicGround, Wire().u8(0).f32(1.0f).f32(2.0f).bytes(),
       {DemoCombat::kMagicGround}, 3},
      {"the quake on the wolf", DemoCombat::kMagicNpc, Wire().u8(1).key(kWolfKey).bytes(),
       {DemoCombat::kStartCasting, DemoCombat::kMagicNpc}, 3},
      {"an NPC that is not there", DemoCombat::kAttackNpc, Wire().key(0x00010009).bytes(), {}, 0},
      {"magic on an NPC that is not there", DemoCombat::kMagicNpc, Wire().u8(0).key(0x00010009).bytes(), {}, 0},
      {"a short attack", DemoCombat::kAttackNpc, Wire().u16(1).bytes(), {}, 0},
      {"a short ground magic", DemoCombat::kMagicGround, Wire().u8(2).f32(1.0f).bytes(), {}, 0},
  };
  for (const auto& c : kCases) {
    const DemoWorld::Frames out = Request(c.request, c.fields);
    EXPECT_EQ(Ids(out), c.ids) << c.what;
    for (const Bytes& frame : out) {
      if (IdOf(frame) == c.request) {
        EXPECT_EQ(FieldAt(frame, 0, 1), c.result) << c.what;
      }
    }
  }
  // The bolt took 25 of the wolf's 80 hit points.
  EXPECT_EQ(world_.FindNpc(kWolfKey)->hp, 55u);
}

}  // namespace

// A world set to let its NPCs kill: the blow that takes the last hit points
// leaves 0 and is followed by the character's death at the wolf's hand; the
// next fight starts with full pools. Without the setting it stops at 1.
TEST(DemoCombatDeathTest, AHardBlowKillsTheCharacterOnlyWhenTheWorldMayKill) {
  for (const bool may_kill : {true, false}) {
    SCOPED_TRACE(may_kill);
    DemoWorld world;
    peers::DemoCombatSettings settings;
    settings.may_kill = may_kill;
    settings.counter_least = 200;
    settings.counter_spread = 1;
    DemoCombat combat(settings);
    combat.AttachTo(world);
    world.SetOwnId(kFighter);
    world.Observe(DemoWorld::kNpcAppear, Wire().key(kWolfKey).u32(1).f32(336.0f).f32(229.0f).u16(5000).u8(0).bytes());
    DemoWorld::Frames out;
    world.OnRequest(DemoCombat::kAttackNpc, Wire().key(kWolfKey).bytes(), &out);
    ASSERT_GE(out.size(), 4u);
    ASSERT_EQ(IdOf(out[3]), DemoCombat::kOwnHpMp);
    EXPECT_EQ(FieldAt(out[3], 6, 2), may_kill ? 0u : 1u) << "the hit points left";
    if (!may_kill) {
      EXPECT_EQ(out.size(), 4u) << "no death";
      continue;
    }
    ASSERT_EQ(out.size(), 5u);
    ASSERT_EQ(IdOf(out[4]), DemoCombat::kOwnDeath);
    EXPECT_EQ(FieldAt(out[4], 0, 4), kFighter);
    EXPECT_EQ(FieldAt(out[4], 4, 1), 1u) << "killed by an NPC";
    // An NPC killer is written as NPC keys are (high 16 bits, then two bytes).
    EXPECT_EQ(FieldAt(out[4], 5, 2) * 65536 + FieldAt(out[4], 7, 1) * 256 + FieldAt(out[4], 8, 1), kWolfKey);
    out.clear();
    world.OnRequest(DemoCombat::kAttackNpc, Wire().key(kWolfKey).bytes(), &out);
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(FieldAt(out[3], 6, 2), 0u) << "revived with full pools, then struck down again";
  }
}
