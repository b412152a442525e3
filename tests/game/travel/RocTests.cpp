// Rocs: registering one at its stone, the list at entry, and the flight,
// with the camera over the same land or through the loading of another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Camera.h"
#include "DemoLevels.h"
#include "SvrLand.h"
#include "TravelTestSupport.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "platform/sys/clock.h"
#include "script/ScrInst.h"

namespace {

class RocTest : public TravelTest {
 protected:
  static constexpr u32 kRocWindow = 11000;
  static constexpr u32 kDialogueWindow = 9700;

  // The share of the frame's top third, above the windows, that shows the
  // cleared sky (the level's fog colour) rather than land.
  double SkyShare(const std::vector<uint32_t>& picture) {
    const u32 sky = Play().GetLevel()->GetFogColor();
    const size_t third = picture.size() / 3;
    size_t cleared = 0;
    for (size_t i = 0; i < third; ++i) {
      if (ColourDistance(picture[i], sky) <= kSkyTolerance) ++cleared;
    }
    return third == 0 ? 0.0 : static_cast<double>(cleared) / static_cast<double>(third);
  }

 private:
  static constexpr int kSkyTolerance = 6;
  static int ColourDistance(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int shift : {16, 8, 0}) {
      largest = std::max(largest, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    }
    return largest;
  }
};

TEST_F(RocTest, TheStoneRegistersItsRocOnceAndTheServerConfirms) {
  ExpectRequests({peers::Wire().u16(1).Frame(0x0206)});
  SendEvent(2, 7, 1);
  EXPECT_EQ(Play().GetRocPanel().GetCurrent(), 1u);
  // The panel keeps one entry a Roc: the second click asks nothing.
  SendEvent(2, 7, 1);
  EXPECT_TRUE(RequestsArrived());
  Play().OnProtocolMainInterfaceAddRoc(0, 1);
  EXPECT_EQ(Shown(), SysMsg(39));
}

TEST_F(RocTest, WhileTheRocWindowIsOpenObjectsOpenNothing) {
  ExpectRequests({});
  SetWindow(kRocWindow, true);
  SendEvent(2, 7, 1);
  SendEvent(2, 9, 1);
  SendEvent(2, 4, 1);
  EXPECT_FALSE(WindowActive(kDialogueWindow));
  EXPECT_EQ(Play().GetRocPanel().GetCurrent(), 0u) << "no Roc registered";
  EXPECT_TRUE(NothingSent());
}

TEST_F(RocTest, TheRocListAtEntryFillsThePanelFromTheLandDescription) {
  const u16 rocs[] = {1, 1, 77};
  Play().OnProtocolCharacterRocData(3, rocs);
  // Roc 1 (in the village) is listed once; Roc 77 is not in the data.
  EXPECT_EQ(Play().GetRocPanel().AddEntry(demo_levels::kVillage, 1, "again"), 0u) << "already listed";
  EXPECT_EQ(Play().GetRocPanel().AddEntry(1, 5, "new"), 1u);
  Play().OnProtocolCharacterRocData(3, nullptr);
}

TEST_F(RocTest, ARocOnThisLevelFliesTheCameraThereAndStillEntersAnew) {
  const Vec3D own = Me().GetPos();
  const Vec3D roc(400.0f, 8.0f, 280.0f);  // Roc_1 of the village
  ExpectRequests({ExitRequest(), EnterRequest(demo_levels::kVillageMap, roc.x, roc.y, roc.z)});
  Play().SetCameraView(2);
  // Frames enough for the objects near the camera to be gathered.
  ASSERT_NO_FATAL_FAILURE(Frames(15, 0.05f));
  Play().OnProtocolMainInterfaceUseRoc(0, 1, 50);
  EXPECT_TRUE(RequestsArrived());
  EXPECT_EQ(Me().GetStatus().GetMoney(), 50u);
  EXPECT_TRUE(Play().IsMapChange());
  EXPECT_EQ(Play().GetCameraView(), 0);
  EXPECT_EQ(Play().GetPendingLevel(), demo_levels::kVillage);

  const Vec3D way = own - roc;
  const u32 flight = static_cast<u32>(std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z) * 2.5f);
  ASSERT_EQ(Play().GetScript().GetQueued(), 3u);
  ScrQueue& queue = Play().GetScript().GetQueue();
  // Peek at the three groups by taking them out and putting them back.
  ScrInstList groups[3];
  for (ScrInstList& group : groups) ASSERT_TRUE(queue.Pop(&group));
  for (ScrInstList& group : groups) queue.Push(group);
  ASSERT_EQ(groups[0].size(), 1u);
  EXPECT_EQ(groups[0][0].dwOpcode, 7u);
  EXPECT_FLOAT_EQ(groups[0][0].fArgs[0], roc.x);
  EXPECT_FLOAT_EQ(groups[0][0].fArgs[1], 60.0f);
  EXPECT_FLOAT_EQ(groups[0][0].fArgs[2], roc.z);
  EXPECT_EQ(groups[0][0].dwLast, flight);
  EXPECT_EQ(groups[1][0].dwOpcode, 1u);
  EXPECT_FLOAT_EQ(groups[1][0].fArgs[0], static_cast<float>(flight));
  EXPECT_EQ(groups[2][0].dwOpcode, 7u);
  EXPECT_FLOAT_EQ(groups[2][0].fArgs[1], SvrLand::GetInst()->Get_Y(roc.x, roc.z));
  EXPECT_EQ(groups[2][0].dwLast, 2000u);

  // On the fake clock: the first frame starts the flight, halfway through
  // it the camera looks at the point halfway between the character and the
  // height above the stone.
  // The fake clock goes on from the real one, so the timers of the world see
  // no jump.
  plat::sys::UseFakeClock(plat::sys::TickCount(), 0);
  ASSERT_NO_FATAL_FAILURE(Frames(1, 0.05f));
  plat::sys::AdvanceFakeClock(flight / 2);
  ASSERT_NO_FATAL_FAILURE(Frames(1, 0.05f));
  Snapshot("roc-flight.png");
  const Vec3D high(roc.x, 60.0f, roc.z);
  const Vec3D midway = own + (high - own) * 0.5f;
  const Vec3D at = Camera::GetInst()->GetAt();
  EXPECT_TRUE(Camera::GetInst()->IsDamp()) << "still flying";
  EXPECT_NEAR(at.x, midway.x, 3.0f);
  EXPECT_NEAR(at.y, midway.y, 3.0f);
  EXPECT_NEAR(at.z, midway.z, 3.0f);
  plat::sys::UseRealClock();
  Play().OnProtocolMainInterfaceEnter(kOwn, roc.x, roc.y, roc.z);
  EXPECT_FALSE(Play().IsMapChange());
}

// While the other level is on its way the character waits far below the
// land, where the view that follows it shows only the cleared sky.
TEST_F(RocTest, ARocOnAnotherLevelWaitsOutOfSightAndLoadsThatLevelOnArrival) {
  const Vec3D roc(320.0f, 8.0f, 300.0f);  // Roc_2 of the snowfield
  ExpectRequests({ExitRequest(), EnterRequest(demo_levels::kSnowfieldMap, roc.x, roc.y, roc.z)});
  ASSERT_NO_FATAL_FAILURE(Frames(5, 0.05f));
  const std::vector<uint32_t> before = Snapshot("roc-away-before.png");
  ASSERT_LT(SkyShare(before), 0.5) << "the village's land shows around the character";

  Play().OnProtocolMainInterfaceUseRoc(0, 2, 40);
  EXPECT_TRUE(RequestsArrived());
  EXPECT_EQ(Play().GetPendingLevel(), demo_levels::kSnowfield);
  EXPECT_EQ(Shown(), SysMsg(41));
  EXPECT_EQ(Play().GetScript().GetQueued(), 0u) << "no flight to another land";
  EXPECT_EQ(Me().GetPos(), Vec3D(0.0f, -1000.0f, 0.0f));
  ASSERT_NO_FATAL_FAILURE(Frames(10, 0.05f));
  EXPECT_EQ(Me().GetPos(), Vec3D(0.0f, -1000.0f, 0.0f)) << "still waiting there";
  const std::vector<uint32_t> away = Snapshot("roc-away-waiting.png");
  EXPECT_GT(SkyShare(away), 0.9) << "no land shows around the waiting character";

  Play().OnProtocolMainInterfaceEnter(kOwn, roc.x, roc.y, roc.z);
  EXPECT_EQ(Play().GetLevel()->GetLevelNumber(), demo_levels::kSnowfield);
}

TEST_F(RocTest, ARefusedFlightChangesNothing) {
  ExpectRequests({});
  const u32 money = Me().GetStatus().GetMoney();
  Play().OnProtocolMainInterfaceUseRoc(1, 1, 0);
  EXPECT_EQ(Me().GetStatus().GetMoney(), money);
  EXPECT_FALSE(Play().IsMapChange());
  EXPECT_TRUE(NothingSent());
}

}  // namespace
