// Missiles on the fake clock: one flies from its caster to its target in
// two steps or four, follows both, ends the update after it arrives or as
// soon as either character is gone, and a missile added without a frame
// rate still runs at the usual pace.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleTestSupport.h"
#include "RcEffect.h"
#include "catalogue/EffectSet.h"
#include "character/EntChar.h"
#include "play/MissileList.h"
#include "play/PlayerList.h"

namespace {

constexpr float kNear = 1e-3f;

void ExpectAt(const Vec3D& got, const Vec3D& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, kNear) << what;
  EXPECT_NEAR(got.y, want.y, kNear) << what;
  EXPECT_NEAR(got.z, want.z, kNear) << what;
}

EntChar* BareChar(PlayerList& list, u32 id, const Vec3D& at) {
  auto* character = new EntChar();
  character->SetID(id);
  character->SetFlag(PlayerList::kFlagLive);
  character->SetPos(at);
  list.Add(character);
  return character;
}

class MissileFlightTest : public BattleWorldTest {
 protected:
  MissileList& Missiles() { return play_->GetMissileList(); }
  PlayerList* Players() { return &play_->GetPlayers(); }
  PlayerList* Npcs() { return &play_->GetNpcs(); }
};

TEST_F(MissileFlightTest, AMagicBoltFliesFromCasterToTargetAndEnds) {
  EntChar* wolf = AddNpc(9, kWolf, kOwnX + 60.0f, kOwnZ + 20.0f);
  ASSERT_NE(wolf, nullptr);
  ASSERT_TRUE(Missiles().Add(1001, kOwnId, 9, Players(), Npcs(), 30));
  ASSERT_EQ(Missiles().Count(), 1u);
  const Missile& bolt = *Missiles().Get(0);
  // The section of magic 1's flight names a loadable effect.
  ASSERT_NE(bolt.pEffect, nullptr);
  EXPECT_TRUE(bolt.pEffect->HasObject());
  EXPECT_NEAR(bolt.pEffect->GetUpdateTime(), 1.0f / 30.0f, 1e-6f);
  EXPECT_EQ(bolt.bySteps, 4);
  EXPECT_EQ(bolt.dwCasterType, 0u);
  EXPECT_EQ(bolt.dwTargetType, 1u);
  const Vec3D from = own_->GetPos();
  const Vec3D to = wolf->GetPos();
  // Play's own frames move it: a quarter of the way a frame.
  for (int step = 1; step <= 4; ++step) {
    Pass(33);
    ASSERT_EQ(Missiles().Count(), 1u) << step;
    EXPECT_EQ(Missiles().Get(0)->byStep, step);
    ExpectAt(Missiles().Get(0)->vPos, from + (to - from) * (static_cast<float>(step) / 4.0f), "flight");
  }
  Pass(33);
  EXPECT_EQ(Missiles().Count(), 0u) << "gone the frame after it arrived";
}

TEST_F(MissileFlightTest, AMissileWhoseTargetLeavesMidFlightEnds) {
  EntChar* wolf = AddNpc(9, kWolf, kOwnX + 60.0f, kOwnZ);
  EntChar* other = AddNpc(10, kWolf, kOwnX - 60.0f, kOwnZ);
  ASSERT_NE(wolf, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(Missiles().Add(1001, kOwnId, 9, Players(), Npcs(), 30));
  ASSERT_TRUE(Missiles().Add(4, kOwnId, 10, Players(), Npcs(), 30));
  Missiles().Update(0.033f, Players(), Npcs());
  Missiles().Update(0.033f, Players(), Npcs());
  // The wolf dies and leaves the list: its missile goes, and the one after
  // it is still moved on in the same update.
  ASSERT_TRUE(play_->GetNpcs().Remove(wolf));
  Missiles().Update(0.033f, Players(), Npcs());
  ASSERT_EQ(Missiles().Count(), 1u);
  EXPECT_EQ(Missiles().Get(0)->dwTargetId, 10u);
  EXPECT_EQ(Missiles().Get(0)->byStep, 3);
  // It follows its target as it moves.
  other->SetPos(other->GetPos() + Vec3D(0.0f, 0.0f, 8.0f));
  Missiles().Update(0.033f, Players(), Npcs());
  ExpectAt(Missiles().Get(0)->vPos, other->GetPos(), "at the moved target");
  // A caster that is there but not live sends nothing.
  own_->ClrFlag(PlayerList::kFlagLive);
  EXPECT_FALSE(Missiles().Add(1001, kOwnId, 10, Players(), Npcs(), 30));
  own_->SetFlag(PlayerList::kFlagLive);
  EXPECT_FALSE(Missiles().Add(1001, kOwnId, 9, Players(), Npcs(), 30)) << "the target is gone";
  EXPECT_FALSE(Missiles().Add(1001, kOwnId, 10, nullptr, Npcs(), 30));
  Missiles().Clear();
  EXPECT_EQ(Missiles().Count(), 0u);
}

TEST_F(MissileFlightTest, WithoutAFrameRateAMissileKeepsTheUsualPace) {
  EntChar* wolf = AddNpc(9, kWolf, kOwnX + 60.0f, kOwnZ);
  ASSERT_NE(wolf, nullptr);
  ASSERT_TRUE(Missiles().Add(1001, kOwnId, 9, Players(), Npcs(), 0));
  const Missile& bolt = *Missiles().Get(0);
  EXPECT_EQ(bolt.wFrames, 0);
  EXPECT_TRUE(std::isfinite(bolt.pEffect->GetUpdateTime()));
  EXPECT_NEAR(bolt.pEffect->GetUpdateTime(), 1.0f / 30.0f, 1e-6f);
  // An effect the description lacks still flies its steps.
  ASSERT_TRUE(Missiles().Add(999, kOwnId, 9, Players(), Npcs(), 30));
  EXPECT_FALSE(Missiles().Get(1)->pEffect->HasObject());
  for (int i = 0; i < 5; ++i) Missiles().Update(0.033f, Players(), Npcs());
  EXPECT_EQ(Missiles().Count(), 0u);
}

TEST(MissileStepsTest, TwoStepsUpToTwentyApartFourBeyond) {
  const struct {
    float distance;
    u8 steps;
  } kDistances[] = {{0.0f, 2}, {19.99f, 2}, {20.0f, 2}, {20.01f, 4}, {300.0f, 4}};
  for (const auto& c : kDistances) {
    PlayerList list;
    ASSERT_TRUE(list.Create(nullptr));
    const Vec3D from(5.0f, 1.0f, 5.0f);
    BareChar(list, 1, from);
    BareChar(list, 2, from + Vec3D(0.0f, 0.0f, c.distance));
    MissileList missiles;
    ASSERT_TRUE(missiles.Create(nullptr));
    ASSERT_TRUE(missiles.Add(4, 1, 2, &list, &list, 30)) << c.distance;
    EXPECT_EQ(missiles.Get(0)->bySteps, c.steps) << c.distance;
    // Steps 1 .. n on the way, at the target on the last, gone after it.
    for (u8 step = 1; step <= c.steps; ++step) {
      missiles.Update(0.033f, &list, &list);
      ASSERT_EQ(missiles.Count(), 1u) << c.distance;
      const float along = c.distance * static_cast<float>(step) / static_cast<float>(c.steps);
      ExpectAt(missiles.Get(0)->vPos, from + Vec3D(0.0f, 0.0f, along), "step");
    }
    missiles.Update(0.033f, &list, &list);
    EXPECT_EQ(missiles.Count(), 0u) << c.distance;
    EXPECT_EQ(missiles.GetParam(), MissileList::kDefaultParam);
  }
}

}  // namespace
