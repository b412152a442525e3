// Portals and revival: the exit, the destination read from the land
// description, the arrival request, and the level loaded on arrival.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

#include "DemoLevels.h"
#include "Dwarf_T.h"
#include "SubLogicList.h"
#include "SvrEnv.h"
#include "TravelTestSupport.h"
#include "UiTestSupport.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "platform/sys/clock.h"
#include "sublogic/SubAutoCreate.h"

namespace {

using demo_levels::kSnowfield;
using demo_levels::kSnowfieldMap;
using demo_levels::kVillage;
using demo_levels::kVillageMap;

class PortalTest : public TravelTest {
 protected:
  u8 MessageButtonState() const {
    const Dwarf_T* button = play_->GetInterface().Get_Deco(116);
    return button != nullptr ? button->GetState() : 255;
  }
};

// How many pixels of the frame differ from its first one: a frame of one
// colour shows nothing but the cleared sky.
size_t Drawn(const std::vector<uint32_t>& picture) {
  return static_cast<size_t>(std::count_if(picture.begin(), picture.end(),
                                            [&](uint32_t p) { return !picture.empty() && p != picture.front(); }));
}

// Mean brightness of the top quarter of a frame, the land beyond the
// character (0 to 255).
unsigned Brightness(const std::vector<uint32_t>& picture) {
  if (picture.empty()) return 0;
  unsigned long sum = 0;
  size_t n = 0;
  for (size_t i = 0; i < picture.size() / 4; i += 7) {
    const uint32_t p = picture[i];
    sum += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3;
    ++n;
  }
  return static_cast<unsigned>(sum / n);
}

TEST_F(PortalTest, ThePortalLeadsToTheSnowfieldAndItsPortalBack) {
  ExpectRequests({ExitRequest(), EnterRequest(kSnowfieldMap, 120.0f, 8.0f, 330.0f), ExitRequest(),
                  EnterRequest(kVillageMap, 740.0f, 8.0f, 240.0f)});
  // The own character steps onto the portal cell at the east end of the path.
  SendEvent(10000, 0, 1);
  EXPECT_TRUE(Play().IsMapChange());
  EXPECT_EQ(Play().GetPendingLevel(), kSnowfield);
  EXPECT_TRUE(WindowActive(L003_Map::kMessageWindow));
  EXPECT_EQ(Shown(), SysMsg(41));
  EXPECT_EQ(MessageButtonState(), 3) << "the box cannot be closed during the move";
  // Standing on the cell again while the move is shown sends nothing more.
  SendEvent(10000, 0, 1);
  EXPECT_TRUE(Play().IsMapChange());

  Play().OnProtocolMainInterfaceEnter(kOwn, 120.0f, 8.0f, 330.0f);
  EXPECT_FALSE(Play().IsMapChange());
  EXPECT_EQ(Play().GetLevel()->GetLevelNumber(), kSnowfield);
  EXPECT_EQ(Play().GetLevel()->GetName(), "Snowfield");
  EXPECT_EQ(MessageButtonState(), 0);
  SetWindow(L003_Map::kMessageWindow, false);
  Play().OnProtocolMapWeather(1);
  ASSERT_NO_FATAL_FAILURE(Frames(20, 0.05f));
  const std::vector<uint32_t> snowfield = Snapshot("snowfield.png");
  EXPECT_GT(Drawn(snowfield), snowfield.size() / 4) << "the land and the interface are drawn";
  EXPECT_GT(Brightness(snowfield), 170u) << "the snowfield lies white beyond the path";

  SendEvent(10000, 0, 1);
  EXPECT_EQ(Play().GetPendingLevel(), kVillage);
  Play().OnProtocolMainInterfaceEnter(kOwn, 740.0f, 8.0f, 240.0f);
  EXPECT_EQ(Play().GetLevel()->GetLevelNumber(), kVillage);
  EXPECT_FALSE(Play().IsMapChange());
  EXPECT_TRUE(RequestsArrived());
}

TEST_F(PortalTest, APlaceMissingFromTheLandDescriptionMovesNothing) {
  ExpectRequests({});
  // No Portal_6002 in the village; the character stays and can act.
  SendEvent(10000, 0, 2);
  EXPECT_FALSE(Play().IsMapChange());
  EXPECT_FALSE(WindowActive(L003_Map::kMessageWindow));
  // A Roc the data does not know: the flight is paid, nobody moves.
  Play().OnProtocolMainInterfaceUseRoc(0, 9, 120);
  EXPECT_EQ(Me().GetStatus().GetMoney(), 120u);
  EXPECT_FALSE(Play().IsMapChange());
  EXPECT_EQ(Play().GetScript().GetQueued(), 0u);
  EXPECT_TRUE(NothingSent());
}

TEST_F(PortalTest, APortalWhileAnotherMessageIsShownLeavesNoMapChangeBehind) {
  ExpectRequests({});
  Play().ShowSysMsg(40);
  SendEvent(10000, 0, 1);
  EXPECT_FALSE(Play().IsMapChange()) << "clicks on the world keep working";
  EXPECT_TRUE(NothingSent());
}

// The revival comes after the wait whatever level is shown, even none (a
// level the table does not have leaves the level number 0); the arrival
// brings the village's level.
TEST_F(PortalTest, TheDeadCharacterRevivesAtItsVillageAfterTheWait) {
  SvrEnv::GetInst()->m_fRevivalAfter = 5000.0f;
  const struct {
    const char* what;
    u16 shown;  // the level to show before the death; 0 for none
  } cases[] = {{"in the village", kVillage}, {"with no level loaded", 0}};
  std::vector<peers::Bytes> requests;
  for (size_t i = 0; i < std::size(cases); ++i) {
    requests.insert(requests.end(), {ExitRequest(), EnterRequest(kVillageMap, 360.0f, 8.0f, 215.0f),
                                     peers::Wire().Frame(0x0106)});
  }
  ExpectRequests(requests);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.shown == 0) {
      Play().GetLevel()->SetLevel(99, 0);
      ASSERT_EQ(Play().GetLevel()->GetLevelNumber(), 0);
    }
    plat::sys::UseFakeClock(5000000, 0);
    // A village number above 1000 counts as village 0, the start village.
    Me().GetStatus().wLastVillage = 1001;
    Play().OnProtocolPCDeath(kOwn, 3, 1);
    ASSERT_TRUE(Me().GetAni().IsState("Dead"));
    plat::sys::AdvanceFakeClock(4000);
    SubLogicList::GetInst()->Update(0.0f, nullptr);
    EXPECT_FALSE(Play().IsMapChange()) << "still waiting";
    plat::sys::AdvanceFakeClock(1000);
    SubLogicList::GetInst()->Update(0.0f, nullptr);
    EXPECT_EQ(SubLogicList::GetInst()->Find(SubAutoCreate::kName), nullptr);
    EXPECT_TRUE(Play().IsMapChange());
    EXPECT_EQ(Me().GetStatus().wLastVillage, 0);
    plat::sys::UseRealClock();
    Play().OnProtocolMainInterfaceEnter(kOwn, 360.0f, 8.0f, 215.0f);
    EXPECT_FALSE(Play().IsMapChange());
    EXPECT_FALSE(Me().GetAni().IsState("Dead"));
    EXPECT_EQ(Play().GetLevel()->GetLevelNumber(), kVillage);
  }
  EXPECT_TRUE(RequestsArrived());
}

// A revival place the land describes in part, or not at all: the keys it
// has are taken, and the rest stays where the dead character lies, so the
// revival still comes.
TEST_F(PortalTest, ARevivalTakesTheKeysItsPlaceHasAndKeepsTheRestAsTheCharacterLies) {
  WriteEtxText(PathOf("PartialLand.ini"),
               "[Revival_7]\nX = 100\nZ = 300\n"
               "[Revival_8]\nMap = 0\nX = 50\nY = 4\nZ = 60\n"
               "[Revival_9]\nMap = 2\n");
  ASSERT_TRUE(Play().GetLevel()->GetLandIni().Load("/PartialLand.ini"));
  const Vec3D at = Me().GetPos();
  const struct {
    u16 village;
    u16 level;
    Vec3D place;
  } cases[] = {
      {500, kVillage, at},                         // no section at all
      {7, kVillage, Vec3D(100.0f, at.y, 300.0f)},  // no Map and no Y
      {8, kVillage, Vec3D(50.0f, 4.0f, 60.0f)},    // a Map naming no level
      {9, kSnowfield, at},                         // only the Map
  };
  std::vector<peers::Bytes> requests;
  for (const auto& c : cases) {
    requests.push_back(ExitRequest());
    requests.push_back(EnterRequest(static_cast<u16>(c.level - 1), c.place.x, c.place.y, c.place.z));
    requests.push_back(peers::Wire().Frame(0x0106));
  }
  ExpectRequests(requests);
  for (const auto& c : cases) {
    Me().GetStatus().wLastVillage = c.village;
    Play().OnProtocolEvent(2000, 0, 0);
    EXPECT_TRUE(Play().IsMapChange()) << c.village;
    EXPECT_EQ(Play().GetPendingLevel(), c.level) << c.village;
    EXPECT_EQ(Shown(), SysMsg(41)) << c.village;
  }
  EXPECT_TRUE(RequestsArrived());
}

// A server may leave the character at a position that is no number: a
// revival place the land gives whole still comes, read without it.
TEST_F(PortalTest, ARevivalFromANonFinitePositionTakesTheWholePlaceTheLandGives) {
  WriteEtxText(PathOf("WholeLand.ini"), "[Revival_8]\nMap = 2\nX = 50\nY = 4\nZ = 60\n");
  ASSERT_TRUE(Play().GetLevel()->GetLandIni().Load("/WholeLand.ini"));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Me().SetPos(nan, nan, std::numeric_limits<float>::infinity());
  ExpectRequests({ExitRequest(), EnterRequest(static_cast<u16>(kSnowfield - 1), 50.0f, 4.0f, 60.0f),
                  peers::Wire().Frame(0x0106)});
  Me().GetStatus().wLastVillage = 8;
  Play().OnProtocolEvent(2000, 0, 0);
  EXPECT_EQ(Play().GetPendingLevel(), kSnowfield);
  EXPECT_TRUE(RequestsArrived());
}

TEST_F(PortalTest, SettingTheLastVillageShowsItsNotice) {
  Play().OnProtocolMainInterfaceSetLastVillage(0, 1);
  EXPECT_EQ(Me().GetStatus().wLastVillage, 1);
  EXPECT_EQ(Shown(), SysMsg(37));
}

}  // namespace
