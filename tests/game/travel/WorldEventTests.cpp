// Fountains, object events and the items on the ground.
#include <gtest/gtest.h>

#include "EntItem.h"
#include "RcSilver.h"
#include "SvrLand.h"
#include "TravelTestSupport.h"
#include "corvant/Corvant.h"

namespace {

// The fixture adds only a way to count the items lying on the ground in the land's silver layer.
class WorldEventTest : public TravelTest {
 protected:
  // Probes the item list at indexes 0, 1, 2 and so on until Get returns null, so the count is
  // correct only while items sit at consecutive indexes from 0. A null layer counts as 0.
  static int GroundItems() {
    RcSilver* layer = SvrLand::GetInst()->GetSilver();
    int n = 0;
    while (layer != nullptr && layer->Get(RcSilver::kItem, static_cast<unsigned>(n)) != nullptr) ++n;
    return n;
  }
};

// ExpectRequests lists exactly one 0x050C frame. The first event arrives while system message 40
// holds the message window, so it must send nothing. Only the second event, after the window is
// turned off, may send the frame. The server's answer then puts message 53 on screen.
TEST_F(WorldEventTest, TheFountainIsDrunkOnlyWhileNoMessageIsShown) {
  ExpectRequests({peers::Wire().Frame(0x050C)});
  Play().ShowSysMsg(40);
  SendEvent(2, 9, 1);
  SetWindow(L003_Map::kMessageWindow, false);
  SendEvent(2, 9, 1);
  EXPECT_TRUE(RequestsArrived());
  Play().OnProtocolPCDrinkFountain();
  EXPECT_EQ(Shown(), SysMsg(53));
}

// Window 2000 is active beforehand, so the last check shows that the hut's event closes it as well
// as setting shop 1.
TEST_F(WorldEventTest, TheTradersHutChoosesItsShop) {
  SetWindow(2000, true);
  SendEvent(2, 1, 1);
  EXPECT_EQ(Play().GetShopPanel().GetShopId(), 1u);
  EXPECT_FALSE(WindowActive(2000));
}

// A second appearance with the same id 500 must reuse the entity at the same index and move it to
// the new spot, leaving the count at before + 1.
TEST_F(WorldEventTest, AnItemAlreadyOnTheGroundMovesInsteadOfDoubling) {
  ASSERT_NE(SvrLand::GetInst()->GetSilver(), nullptr);
  const int before = GroundItems();
  // Money (kind 14) of the demo catalogue.
  Play().OnProtocolMapItemAppear(500, 14, 0, 30, 0, 0, 350.0f, 220.0f);
  ASSERT_EQ(GroundItems(), before + 1);
  // GroundItems found items at indexes 0 to before - 1, so the new item is the one at index
  // before.
  EntBase* item = SvrLand::GetInst()->GetSilver()->Get(RcSilver::kItem, static_cast<unsigned>(before));
  Play().OnProtocolMapItemAppear(500, 14, 0, 30, 0, 0, 370.0f, 230.0f);
  EXPECT_EQ(GroundItems(), before + 1);
  EntBase* moved = SvrLand::GetInst()->GetSilver()->Get(RcSilver::kItem, static_cast<unsigned>(before));
  EXPECT_EQ(moved, item);
  EXPECT_FLOAT_EQ(moved->GetPos().x, 370.0f);
  // Items lie a little above the ground they are put on.
  EXPECT_FLOAT_EQ(moved->GetPos().y, SvrLand::GetInst()->Get_Y(370.0f, 230.0f) + EntItem::kGroundRaise);
  EXPECT_EQ(moved->GetID(), 500u);

  // An item the catalogue cannot make is ignored; an unknown id goes quietly.
  Play().OnProtocolMapItemAppear(501, 99, 99, 0, 0, 0, 360.0f, 220.0f);
  // Id 777 never appeared, so this removal must leave the count unchanged.
  Play().OnProtocolMapItemDisappear(777);
  EXPECT_EQ(GroundItems(), before + 1);
  // Frames run after the move and again after the removal, so update and render must cope with the
  // item both present and gone.
  ASSERT_NO_FATAL_FAILURE(Frames(3, 0.05f));
  Play().OnProtocolMapItemDisappear(500);
  EXPECT_EQ(GroundItems(), before);
  ASSERT_NO_FATAL_FAILURE(Frames(3, 0.05f));
}

// Modes 1 and 200 go through the same call. The test checks only that two frames then run without
// a fatal failure.
TEST_F(WorldEventTest, WeatherModesBeyondTheKnownOnesChangeNothing) {
  Play().OnProtocolMapWeather(1);
  Play().OnProtocolMapWeather(200);
  ASSERT_NO_FATAL_FAILURE(Frames(2, 0.05f));
}

}  // namespace
