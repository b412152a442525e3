// The demo world seen from the game: entered through the login module
// against the demo server, the NPCs wander and the other player walks in
// the village while the own character's walk is reported and echoed without
// disturbing it. The village after the NPCs moved is saved as
// build/chars-snapshots/npcs_moved.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "DemoWorld.h"
#include "PlayEntryFixture.h"
#include "SvrLand.h"
#include "character/EntChar.h"

namespace {

using WorldPlayTest = PlayEntryFixture;

float Distance2D(const Vec3D& a, const Vec3D& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

TEST_F(WorldPlayTest, TheNpcsAndTheOtherPlayerMoveInTheVillage) {
  EnterAsMirelle();
  L003_Map* play = Play();
  ASSERT_NE(play, nullptr);
  const std::vector<u32> atEntry = Snapshot("npcs_at_entry");
  ASSERT_FALSE(atEntry.empty());
  const std::map<u32, Vec3D> start{{0x00010001, play->GetNpcs().Find(0x00010001)->GetPos()},
                                   {0x00010002, play->GetNpcs().Find(0x00010002)->GetPos()},
                                   {2001, play->GetPlayers().Find(2001)->GetPos()}};
  const auto movedAway = [&] {
    for (const auto& [id, from] : start) {
      EntBase* who = id == 2001 ? play->GetPlayers().Find(id) : play->GetNpcs().Find(id);
      if (who == nullptr || Distance2D(who->GetPos(), from) < 2.0f) return false;
    }
    return true;
  };
  ASSERT_TRUE(RunUntil(movedAway, 20000)) << "every NPC and the other player walked";
  // They walk on the land, near where the table put them: the NPCs round
  // their homes, the other player on its square.
  const peers::DemoWorld::Settings world;
  const struct {
    u32 id;
    Vec3D home;
    float reach;
  } kHomes[] = {{0x00010001, Vec3D(336.0f, 0.0f, 229.0f), world.wander_radius},
                {0x00010002, Vec3D(390.0f, 0.0f, 195.0f), world.wander_radius},
                {2001, Vec3D(382.0f, 0.0f, 221.0f), world.walk_side * 1.415f}};
  for (const auto& h : kHomes) {
    EntBase* who = h.id == 2001 ? play->GetPlayers().Find(h.id) : play->GetNpcs().Find(h.id);
    const Vec3D at = who->GetPos();
    EXPECT_NEAR(at.y, SvrLand::GetInst()->Get_Y(at.x, at.z), 0.5f) << h.id;
    EXPECT_LE(Distance2D(at, h.home), h.reach + 0.5f) << h.id;
  }
  EXPECT_EQ(play->GetNpcs().GetSize(), 2u);
  const std::vector<u32> moved = Snapshot("npcs_moved");
  ASSERT_FALSE(moved.empty());
  // Where the first NPC stood at the entry, the picture changed.
  const plat::win::Point was = ScreenOf(start.at(0x00010001) + Vec3D(0.0f, 4.0f, 0.0f));
  EXPECT_GT(Changed(atEntry, moved, was.x, was.y, 12), 20) << was.x << "," << was.y;
}

TEST_F(WorldPlayTest, TheOwnWalkIsReportedAndItsEchoLeavesTheOwnCharacterAlone) {
  EnterAsMirelle();
  L003_Map* play = Play();
  ASSERT_NE(play, nullptr);
  EntChar* own = play->GetMyChar();
  const Vec3D from = own->GetPos();
  const Vec3D to(from.x + 8.0f, from.y, from.z - 6.0f);
  own->OnProtocolMoveTo(to.x, to.y, to.z, 0);
  const auto echoed = [this] {
    const std::vector<std::uint16_t> sent = server_->requests();
    return std::count(sent.begin(), sent.end(), 0x0501) >= 2;
  };
  ASSERT_TRUE(RunUntil(echoed, 10000)) << "the walk is reported";
  ASSERT_TRUE(RunUntil([&] { return Distance2D(own->GetPos(), to) < 1.0f; }, 10000));
  // The echoes of the reports (earlier points of the walk, and the stop)
  // keep coming; none of them takes the character back.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  RunUntil([until] { return std::chrono::steady_clock::now() >= until; });
  EXPECT_LT(Distance2D(own->GetPos(), to), 1.0f);
  EXPECT_EQ(play->GetMyChar(), own);
}

}  // namespace
