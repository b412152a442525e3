// Character movement on the demo valley: walking and running to a target
// with each step's height on the land, arrival and its stop report, placing,
// pending actions, blocked ground, land events, the approach and clamp
// helpers, and pushing a character out of an NPC.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "Camera.h"
#include "CharTestSupport.h"
#include "ConfigTestSupport.h"
#include "DemoLevels.h"
#include "EntDesc.h"
#include "GeoOBB3D.h"
#include "GeoSphere3D.h"
#include "PsrIni.h"
#include "SvrLand.h"
#include "character/CharMove.h"

namespace {

class CharMoveTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::copy(std::string(OSTRAVEL_DIST_DIR) + "/Rc/Land", PathOf("Rc/Land"),
                          std::filesystem::copy_options::recursive);
    ASSERT_TRUE(ini.Load("/Rc/Land/Land.ini"));
    _EntDesc desc;
    desc.Type = demo_levels::kVillage;
    desc.SubType = demo_levels::kLandSubType;
    desc.pDesc = &ini;
    ASSERT_TRUE(SvrLand::GetInst()->Load(&desc));
    Camera* camera = Camera::GetInst();
    camera->SetAt(Vec3D(400, 0, 300));
    camera->SetPos(Vec3D(400, 150, 200));
    camera->Update(0.0f, nullptr);
    SvrLand::GetInst()->Render_Debug(1, 0, 0);  // fills the land's window around the camera
  }
  static float Height(float x, float z) { return SvrLand::GetInst()->Get_NV(x, z, CharMove::kStepHeight); }

  PsrIni ini;
  TestChar ch;
  CharMove move{&ch};
};

// Walks in steps of `dt` until arrival (at most `limit` steps); the steps taken.
int WalkUntilArrival(CharMove& move, float dt, int limit = 1000) {
  int steps = 0;
  while (steps < limit && move.Update(dt)) ++steps;
  return steps;
}

TEST_F(CharMoveTest, StepsFollowTheLandAndArriveOnTheTarget) {
  struct Row { u16 mode; float speed; bool reports; };
  const Row rows[] = {{CharMove::kWalk, 10.0f, true}, {CharMove::kRun, 25.0f, true}, {CharMove::kChase, 27.0f, false}};
  for (const Row& row : rows) {
    ch.sent.clear();
    ch.position = Vec3D(360, Height(360, 290), 290);
    const Vec3D target(360.0f, Height(360.0f, 323.0f), 323.0f);
    move.SetTarget(target, row.mode);
    ASSERT_EQ(move.GetMode(), row.mode);
    float lowest = 100.0f;
    int steps = 0;
    Vec3D lastStepFrom;
    for (; steps < 100; ++steps) {
      const Vec3D before = ch.position;
      lastStepFrom = before;
      if (!move.Update(0.1f)) break;
      // One step of the mode's speed (along the slope towards the target), on the ground under it.
      const float flat = (Vec3D(before.x, 0, before.z) - Vec3D(ch.position.x, 0, ch.position.z)).Mag();
      EXPECT_LE(flat, row.speed * 0.1f + 1e-4f);
      EXPECT_GT(flat, row.speed * 0.1f * 0.8f);
      EXPECT_NEAR(ch.position.y, Height(ch.position.x, ch.position.z), 1e-3f);
      lowest = std::min(lowest, ch.position.y);
    }
    EXPECT_GE(steps, static_cast<int>(33.0f / (row.speed * 0.1f)) - 1) << row.mode;
    EXPECT_LT(steps, 100);
    EXPECT_LT(lowest, 7.0f);  // the way goes down the pond's bank
    EXPECT_EQ(ch.position, target);
    // The target keeps where the last step began, a step short of the point.
    EXPECT_EQ(move.GetTarget(), lastStepFrom);
    EXPECT_NE(lastStepFrom, target);
    EXPECT_EQ(move.GetMode(), CharMove::kStanding);
    EXPECT_FALSE(move.Update(0.1f));
    if (row.reports) {
      // One stop report, naming where the last step began.
      ASSERT_EQ(ch.sent.size(), 1u);
      EXPECT_EQ(ch.sent[0].what, "move");
      EXPECT_EQ(ch.sent[0].at, lastStepFrom);
      EXPECT_EQ(ch.sent[0].value, 0u);
    } else {
      EXPECT_TRUE(ch.sent.empty());
    }
  }
}

TEST_F(CharMoveTest, OthersAndNpcsSendNothingAndNpcsDoNotFastChase) {
  ch.own = false;
  ch.position = Vec3D(200, 8, 250);
  move.SetTarget(Vec3D(210, 8, 250), CharMove::kRun);
  EXPECT_EQ(WalkUntilArrival(move, 0.1f), 3);  // 2.5 a step, the fourth arrives
  EXPECT_TRUE(ch.sent.empty());
  ch.player = false;
  move.SetTarget(Vec3D(250, 8, 250), CharMove::kFastChase);
  EXPECT_FALSE(move.Update(0.1f));
  EXPECT_EQ(ch.position, Vec3D(210, 8, 250));
}

TEST_F(CharMoveTest, PlacingIsAtOnceAndAPendingDropOutlivesAPlainOrder) {
  ch.position = Vec3D(200, 8, 250);
  move.SetPendingAction(CharMove::kPendingDrop, 0, 1, 5, 0, 0);
  move.SetPendingAction(CharMove::kPendingNone, 0, 0, 0, 0, 0);  // a plain move order keeps the drop
  EXPECT_EQ(move.GetPendingKind(), CharMove::kPendingDrop);
  move.SetTarget(Vec3D(220, 8, 260), CharMove::kRun);
  move.SetTarget(Vec3D(230, 8, 270), CharMove::kPlace);
  EXPECT_EQ(ch.position, Vec3D(230, 8, 270));
  EXPECT_EQ(move.GetMode(), CharMove::kRun);  // placing never changes the mode
  EXPECT_EQ(move.GetDir(), Vec3D(0, 0, -1));
  EXPECT_FALSE(move.Update(0.1f));  // already there
  EXPECT_EQ(move.GetMode(), CharMove::kStanding);
  ASSERT_EQ(ch.sent.size(), 2u);
  EXPECT_EQ(ch.sent[0].what, "move");
  EXPECT_EQ(ch.sent[1].what, "item");
  EXPECT_EQ(ch.sent[1].value, 1u * 256 + 5);
  EXPECT_EQ(ch.sent[1].at, Vec3D(230, 0, 270));
}

// A placing order is obeyed to the letter, whatever the land's height
// there: below it (the Roc flight's wait out of sight), on it, or above it
// (on an object); the next step keeps it there.
TEST_F(CharMoveTest, PlacingPutsTheCharacterExactlyWhereItIsTold) {
  const float land = SvrLand::GetInst()->Get_Y(360.0f, 215.0f);
  ASSERT_GT(land, 1.0f) << "the village's ground lies above 0";
  const struct {
    const char* what;
    float y;
  } kRows[] = {{"height 0", 0.0f}, {"far below", -1000.0f}, {"on the land", land}, {"on an object", land + 6.0f}};
  for (const auto& row : kRows) {
    ch.position = Vec3D(300, 0, 300);
    move.SetTarget(Vec3D(360.0f, row.y, 215.0f), CharMove::kPlace);
    EXPECT_FLOAT_EQ(ch.position.y, row.y) << row.what;
    move.Update(0.1f);
    EXPECT_FLOAT_EQ(ch.position.y, row.y) << row.what << ", after the next step";
  }
}

TEST_F(CharMoveTest, PendingActionsAreSentOnArrival) {
  struct Row { u8 kind; u32 param; u8 bag; std::vector<std::string> sent; };
  const Row rows[] = {{CharMove::kPendingDrop, 300, 0, {"money"}},
                      {CharMove::kPendingDrop, 0, 0, {"item", "status"}},
                      {CharMove::kPendingDrop, 0, 2, {"item"}},
                      {CharMove::kPendingPickUp, 77, 0, {"pick"}}};
  for (const Row& row : rows) {
    CharMove fresh(&ch);
    ch.sent.clear();
    ch.position = Vec3D(200, 8, 250);
    fresh.SetPendingAction(row.kind, row.param, row.bag, 3, 205, 251);
    fresh.SetTarget(Vec3D(202, 8, 250), CharMove::kChase);  // chasing sends no stop
    WalkUntilArrival(fresh, 0.1f);
    ASSERT_EQ(ch.sent.size(), row.sent.size());
    for (size_t i = 0; i < row.sent.size(); ++i) EXPECT_EQ(ch.sent[i].what, row.sent[i]);
    EXPECT_EQ(fresh.GetPendingKind(), CharMove::kPendingNone);
  }
  EXPECT_EQ(ch.sent[0].at, Vec3D(205, 0, 251));  // the map item's place
  EXPECT_EQ(ch.sent[0].value, 77u);
}

TEST_F(CharMoveTest, TheWallKeepsTheCharacterBack) {
  ch.position = Vec3D(200, 8, 310);
  move.SetTarget(Vec3D(200, 8, 360), CharMove::kWalk);
  for (int i = 0; i < 100 && move.Update(0.1f); ++i) move.KeepOnLand();
  EXPECT_LT(ch.position.z, 328.0f);
  EXPECT_GT(ch.position.z, 320.0f);
  EXPECT_GE(SvrLand::GetInst()->Get_NV(ch.position.x, ch.position.z, CharMove::kStepHeight), 0.0f);
}

TEST_F(CharMoveTest, TheLandEventFiresOnEveryStepOnThePortal) {
  // Land events are those of the place the camera follows: the portal.
  Camera* camera = Camera::GetInst();
  camera->SetAt(Vec3D(780, 0, 240));
  camera->SetPos(Vec3D(780, 150, 140));
  camera->Update(0.0f, nullptr);
  SvrLand::GetInst()->Render_Debug(1, 0, 0);
  ch.position = Vec3D(774, 8, 240);
  move.SetTarget(Vec3D(779, 8, 240), CharMove::kWalk);
  const int steps = WalkUntilArrival(move, 0.1f);
  ASSERT_EQ(move.GetGround().event1, 1);
  size_t events = 0;
  for (const auto& s : ch.sent) events += s.what == "event" ? 1 : 0;
  EXPECT_EQ(events, static_cast<size_t>(steps));
  EXPECT_EQ(ch.sent.front().value, move.GetGround().event3);
  // Nobody else fires them, nor a character that cannot move.
  ch.sent.clear();
  ch.own = false;
  move.SetTarget(Vec3D(775, 8, 240), CharMove::kWalk);
  WalkUntilArrival(move, 0.1f);
  EXPECT_TRUE(ch.sent.empty());
}

TEST_F(CharMoveTest, LastReportedPositionApproachAndClamp) {
  ch.position = Vec3D(200, 8, 250);
  move.SetLastPos(Vec3D(160, 8, 250));
  EXPECT_FALSE(move.IsOutsideLastPos(Vec3D(200, 8, 290)));  // exactly 40
  EXPECT_TRUE(move.IsOutsideLastPos(Vec3D(200.5f, 8, 250)));
  move.UpdateLastPos();
  EXPECT_EQ(move.GetLastPos(), Vec3D(160, 8, 250));
  ch.position = Vec3D(201, 8, 250);
  move.UpdateLastPos();
  EXPECT_EQ(move.GetLastPos(), Vec3D(201, 8, 250));

  move.SetTarget(Vec3D(201, 8, 250), CharMove::kPlace);  // standing: the target is the position
  const Vec3D approach = move.GetApproachPos(Vec3D(221, 8, 250));
  EXPECT_NEAR(approach.x, 201 + 3.5f, 1e-4f);  // (8 - 1) / 2 towards the point
  EXPECT_NEAR(approach.y, Height(approach.x, approach.z), 1e-4f);
  const Vec3D same = move.GetApproachPos(Vec3D(201, 8, 250));
  EXPECT_FALSE(std::isnan(same.x));
  EXPECT_EQ(same.x, 201.0f);

  const Vec3D clamped = move.ClampTarget(Vec3D(301, 8, 250));
  EXPECT_NEAR(clamped.x, 201 + 12.5f, 1e-4f);
  EXPECT_EQ(move.ClampTarget(Vec3D(205, 8, 250)), Vec3D(205, 8, 250));
}

TEST_F(CharMoveTest, PushOutOfAnNpcEndsEvenOnTheSameSpot) {
  TestChar npc;
  CharMove npcMove(&npc);
  GeoSphere3D npcVolume, playerVolume;
  npcVolume.SetRad(6.0f);
  playerVolume.SetRad(2.0f);
  npc.player = false;
  npc.mainVolume = &npcVolume;
  ch.mainVolume = &playerVolume;
  struct Row { Vec3D player; Vec3D direction; };
  const Row rows[] = {{Vec3D(200, 8, 250), Vec3D(1, 0, 0)}, {Vec3D(200, 8, 253), Vec3D(0, 0, 1)}};
  for (const Row& row : rows) {
    ch.orders.clear();
    ch.sent.clear();
    ch.moveMode = CharMove::kStanding;
    npc.position = Vec3D(200, 8, 250);
    npcVolume.SetPos(npc.position);
    ch.position = row.player;
    ASSERT_TRUE(npcMove.PushOut(ch));
    ASSERT_EQ(ch.orders.size(), 1u);
    const Vec3D out = ch.orders[0];
    const float d = (Vec3D(out.x, 0, out.z) - Vec3D(200, 0, 250)).Mag();
    EXPECT_GT(d, 8.0f);
    EXPECT_LT(d, 10.0f);
    Vec3D along(out.x - 200, 0, out.z - 250);
    along.Normalize();
    EXPECT_NEAR(along.x, row.direction.x, 1e-4f);
    EXPECT_NEAR(along.z, row.direction.z, 1e-4f);
    EXPECT_EQ(ch.moveMode, CharMove::kFastChase);
    ASSERT_EQ(ch.sent.size(), 1u);
    EXPECT_EQ(ch.sent[0].value, 255u);
  }
  // Far away, fast chasing, or without a volume: nothing.
  ch.moveMode = CharMove::kStanding;
  ch.position = Vec3D(250, 8, 250);
  EXPECT_FALSE(npcMove.PushOut(ch));
  ch.position = Vec3D(200, 8, 250);
  ch.moveMode = CharMove::kFastChase;
  EXPECT_FALSE(npcMove.PushOut(ch));
  npc.mainVolume = nullptr;
  ch.moveMode = CharMove::kStanding;
  EXPECT_FALSE(npcMove.PushOut(ch));
}

TEST_F(CharMoveTest, PushOutOfABoxEndsOutsideItsFootprint) {
  TestChar npc;
  CharMove npcMove(&npc);
  GeoOBB3D box;
  box.Set(5.0f, 5.0f, 5.0f);
  box.SetPos(Vec3D(200, 8, 250));
  GeoSphere3D playerVolume;
  playerVolume.SetRad(1.0f);
  npc.player = false;
  npc.position = Vec3D(200, 8, 250);
  npc.mainVolume = &box;
  ch.mainVolume = &playerVolume;
  ch.position = Vec3D(200, 8, 250);
  ASSERT_TRUE(npcMove.PushOut(ch));
  ASSERT_EQ(ch.orders.size(), 1u);
  EXPECT_GT(ch.orders[0].x, 205.0f);
  EXPECT_LT(ch.orders[0].x, 207.0f);
}

}  // namespace
