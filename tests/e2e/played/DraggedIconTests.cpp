// What a person carries on the pointer is drawn centred under it, whether
// the developer menu bar takes the top of the game's window or not.
#include <algorithm>
#include <cmath>
#include <string>

#include "ItemPlay.h"

namespace played {
namespace {

// The gold coin picture the pointer carries: a disc in the middle of a
// 32-pixel square, so the disc's centre is the picture's.
constexpr std::uint32_t kCoinOnThePointer = 0xF0C830;
constexpr int kCoinTolerance = 24;
// Where the pointer rests, in the game's picture: over the pond, clear of
// the windows the case opens and of the fire's golden sparks.
constexpr Spot kOverThePond{400, 60};
constexpr int kReach = 40;  // how far from the pointer the coin is looked for

struct Mode {
  const char* name;
  const char* debug;  // [System] Debug: the menu bar shows with 1
  int client_top;
};
constexpr Mode kModes[] = {{"menu-bar", "1", PlayLayout::kMenuBar}, {"no-menu-bar", "0", 0}};

// The middle of the coin's pixels within an area of a picture: the coin is a
// disc, so the mean of its pixels is its centre.
struct CoinSpot {
  double x = 0, y = 0;
  int count = 0;
};

CoinSpot CoinIn(const Picture& picture, Rect area) {
  CoinSpot spot;
  if (picture.empty()) return spot;
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, picture.height); ++y) {
    for (int x = std::max(area.left, 0); x < std::min(area.right, picture.width); ++x) {
      if (ColourDistance(picture.at(x, y), kCoinOnThePointer) > kCoinTolerance) continue;
      spot.x += x;
      spot.y += y;
      ++spot.count;
    }
  }
  if (spot.count > 0) {
    spot.x /= spot.count;
    spot.y /= spot.count;
  }
  return spot;
}

class DraggedIconTest : public ItemPlayTest {};

TEST_F(DraggedIconTest, GoldOnThePointerIsCentredUnderItWithTheMenuBarAndWithout) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    if (session().client_top() != mode.client_top) {
      ASSERT_NO_FATAL_FAILURE(FreshGame({{"Debug", mode.debug}}));
    }
    // (After a new game, which would forget it.)
    RenewAfterThisCase();  // gold leaves the purse, and the last game runs without the bar
    ASSERT_EQ(layout().client_top(), mode.client_top);
    const std::string name = std::string("dragged-") + mode.name;
    OpenBag(name + "-01-bag");
    ASSERT_NO_FATAL_FAILURE(AskForGold(At(ui::kBag, item_ui::kPurseButton), "250", name + "-02-amount"));

    const Spot pointer{kOverThePond.x, kOverThePond.y + mode.client_top};
    ASSERT_TRUE(game().MoveTo(window(), pointer));
    const Rect around{pointer.x - kReach, pointer.y - kReach, pointer.x + kReach, pointer.y + kReach};
    // The pixel under the pointer is the one right and below the point, so the
    // 32-pixel picture's middle lies half a pixel up and left of it.
    const auto centred = [&](const CoinSpot& coin) {
      return coin.count > 300 && std::abs(coin.x - (pointer.x - 0.5)) <= 1.0 && std::abs(coin.y - (pointer.y - 0.5)) <= 1.0;
    };
    const bool under = WaitUntil([&] { return centred(CoinIn(view().Peek(name + "-03-on-the-pointer"), around)); },
                                 seconds(10));
    const Picture held = view().Snapshot(name + "-03-on-the-pointer");
    const CoinSpot coin = CoinIn(held, around);
    EXPECT_TRUE(under) << "the pointer rests at " << pointer.x << "," << pointer.y << "; the coin's " << coin.count
                       << " pixels centre at " << coin.x << "," << coin.y;
    EXPECT_GT(coin.count, 300) << "no coin near the pointer";
  }
}

}  // namespace
}  // namespace played
