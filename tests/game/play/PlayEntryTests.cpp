// Entering the world for real: the demo account through the login module
// into play against the demo game server, offscreen on OpenGL. The first
// frames show the village's land, the characters and the panels; the
// requests go out in the order of the entry; leaving play and entering
// again through the developer menu's logic switch comes back to the same
// world. The village frame is saved as build/play-snapshots/village.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "DemoLevels.h"
#include "GeoLine3D.h"
#include "LoadingScr.h"
#include "LoginTestSupport.h"
#include "PlayEntryFixture.h"
#include "SvrPLine.h"
#include "file_text.h"
#include "play/L003_Map.h"

namespace {

using PlayEntryTest = PlayEntryFixture;

TEST_F(PlayEntryTest, TheChosenCharacterEntersTheVillageWithOthersAroundIt) {
  ASSERT_NO_FATAL_FAILURE(EnterAsMirelle());
  L003_Map* play = Play();
  ASSERT_NE(play, nullptr);
  EntChar* own = play->GetMyChar();
  const u32 ownId = own->GetID();
  EXPECT_EQ(own->GetName(), "Mirelle");
  EXPECT_EQ(play->GetLevel()->GetLevelNumber(), demo_levels::kVillage);
  EXPECT_EQ(play->GetLevel()->GetName(), "Varn Village");
  EXPECT_NE(play->GetPlayers().FindLive(2001, true), nullptr);
  EXPECT_EQ(play->GetPlayers().FindLive(own->GetID(), true), nullptr);
  EXPECT_EQ(play->GetPlayers().FindLive(own->GetID(), false), own);
  EXPECT_FALSE(play->IsMapChange());
  EXPECT_GT(play->GetEnvObjList().GetSize(), 0u) << "the village's objects near the camera";

  // Item details are asked for as the inventory arrives, between the others.
  std::vector<std::uint16_t> sent = server_->requests();
  sent.erase(std::remove(sent.begin(), sent.end(), std::uint16_t{0x0204}), sent.end());
  const std::vector<std::uint16_t> entry{0x0101, 0x0102, 0x0105, 0x0106, 0x0107, 0x0108, 0x0109, 0x0201, 0x0203};
  ASSERT_GE(sent.size(), entry.size());
  EXPECT_EQ(std::vector<std::uint16_t>(sent.begin(), sent.begin() + static_cast<long>(entry.size())), entry);

  const std::vector<u32> village = Snapshot("village");
  ASSERT_FALSE(village.empty());
  const u32 sky = play->GetLevel()->GetFogColor();
  // The land fills the middle of the view; the bar of panels the bottom.
  EXPECT_GT(Differing(village, 200, 150, 600, 450, sky), 100000) << "the land";
  EXPECT_GT(Differing(village, 0, 545, 800, 598, sky), 30000) << "the panel bar";

  // Each character shows where it stands: hiding it changes its pixels.
  // Characters are found by id at each use: the frames in between may bring
  // the server's messages that replace or move them, so each is compared
  // with a picture taken just before it is hidden, where it stood then.
  const struct {
    const char* who;
    u32 id;
    bool npc;
  } kCharacters[] = {{"own", ownId, false}, {"player", 2001, false}, {"npc", 0x00010001, true}};
  const auto find = [play](u32 id, bool npc) -> EntBase* {
    return npc ? play->GetNpcs().Find(id) : play->GetPlayers().Find(id);
  };
  for (const auto& c : kCharacters) {
    const std::vector<u32> with = Snapshot(std::string("village_with_") + c.who);
    EntBase* character = find(c.id, c.npc);
    ASSERT_NE(character, nullptr) << c.who;
    const plat::win::Point at = ScreenOf(character->GetPos() + Vec3D(0.0f, 4.0f, 0.0f));
    character->ClrFlag(PlayerList::kFlagLive);
    const std::vector<u32> without = Snapshot(std::string("village_without_") + c.who);
    if (EntBase* again = find(c.id, c.npc)) again->SetFlag(PlayerList::kFlagLive);
    EXPECT_GT(Changed(with, without, at.x, at.y, 12), 20) << c.who << " at " << at.x << "," << at.y;
  }
}

TEST_F(PlayEntryTest, PickingFindsTheCharacterOrObjectUnderAScreenPoint) {
  ASSERT_NO_FATAL_FAILURE(EnterAsMirelle());
  L003_Map* play = Play();
  ASSERT_NE(play, nullptr);
  RunFrame();
  EntBase* other = play->GetPlayers().FindLive(2001, true);
  ASSERT_NE(other, nullptr);
  const plat::win::Point at = ScreenOf(other->GetPos() + Vec3D(0.0f, 4.0f, 0.0f));
  GeoLine3D line;
  SvrPLine::GetInst()->ScrToPickLine(&line, static_cast<float>(at.x), static_cast<float>(at.y));
  EXPECT_EQ(play->GetPlayers().Pick(&line), other);
  GeoLine3D sky;
  SvrPLine::GetInst()->ScrToPickLine(&sky, 400.0f, 5.0f);
  EXPECT_EQ(play->GetPlayers().Pick(&sky), nullptr);

  // The well stands in view north of the path: a line through its screen
  // point picks it among the map objects (the trader's hut and the Roc
  // stone are map objects too), and no building.
  EntBase* well = nullptr;
  for (EntBase* object : *play->GetEnvObjList().GetList()) {
    if (object->GetStyle() == EntBase::kStyleMapObj && object->GetName() == "Well") well = object;
  }
  ASSERT_NE(well, nullptr);
  const plat::win::Point wellAt = ScreenOf(well->GetPos() + Vec3D(0.0f, 3.0f, 0.0f));
  GeoLine3D toWell;
  SvrPLine::GetInst()->ScrToPickLine(&toWell, static_cast<float>(wellAt.x), static_cast<float>(wellAt.y));
  EXPECT_EQ(play->GetEnvObjList().PickByStyle(&toWell, EntBase::kStyleMapObj), well);
  EXPECT_EQ(play->GetEnvObjList().PickByStyle(&sky, EntBase::kStyleMapObj), nullptr);
}

TEST_F(PlayEntryTest, LeavingPlayAndEnteringAgainComesBackToTheSameWorld) {
  ASSERT_NO_FATAL_FAILURE(EnterAsMirelle());
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(frame_->ChangeLogic(0)) << round;
    RunFrame();
    ASSERT_TRUE(frame_->ChangeLogic(3)) << round;
    ASSERT_TRUE(RunUntil([this] { return InTheVillage(); }, 30000)) << round;
    Settle();
    const std::vector<u32> again = Snapshot("village_again");
    ASSERT_FALSE(again.empty());
    EXPECT_GT(Differing(again, 200, 150, 600, 450, Play()->GetLevel()->GetFogColor()), 100000) << round;
  }
  EXPECT_FALSE(quit_);
}

}  // namespace
