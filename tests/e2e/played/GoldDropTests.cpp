// Gold as a person drops it: the bag's Gold button and the amount window
// put the coins on the pointer, the purse shows what is left, and a click on
// the land walks there and lays them down.
#include <string>

#include "ItemPlay.h"

namespace played {
namespace {

using namespace belongings;

// North-east of where the character enters, on the grass beyond the path:
// clear of the huts, whose boxes a pointer nearer them is over (a click on a
// hut is not one on the land).
constexpr Spot kOpenLand{650, 195};

// The coins' gold, on the pointer and on the land.
constexpr std::uint32_t kCoinGold = 0xFFCC33;
// Around the character's feet, where the camera keeps it.
constexpr Rect kUnderTheCharacter{370, 290, 430, 330};

class GoldDropTest : public ItemPlayTest {};

TEST_F(GoldDropTest, GoldTakenOutOfThePurseIsDroppedOnTheLand) {
  RenewAfterThisCase();  // the purse is lighter
  OpenBag("gold-01-bag");
  ASSERT_NO_FATAL_FAILURE(AskForGold(At(ui::kBag, item_ui::kPurseButton), "250", "gold-02-amount"));
  // The coins ride on the pointer and the purse shows 750, three digits.
  EXPECT_TRUE(WaitUntil([&] { return ThreeDigitsWide(PurseWidth(view().Peek("gold-03-on-the-pointer"))); },
                        seconds(5)))
      << "the purse does not show what is left";
  view().Snapshot("gold-03-on-the-pointer");
  Press('i');
  ASSERT_TRUE(WindowShows(ui::kBag, false, "gold-04-bag-closed")) << "the bag did not close";

  const std::size_t before = run().CountOf(item_request::kDropMoney);
  const Picture held = view().Snapshot("gold-04-before-the-drop");
  // The pointer rests on the land before the click, as a person's does: the
  // world reads what lies under it once a frame (the OK button was over a hut).
  ASSERT_TRUE(game().ClickHeld(window(), kOpenLand, kFingerOnTheButton));
  ASSERT_TRUE(Asked(item_request::kDropMoney, before, seconds(20))) << "the coins were never dropped";
  const peers::Bytes sent = run().LastFields(item_request::kDropMoney);
  peers::WireReader fields(sent);
  EXPECT_EQ(fields.u16(), 250u) << "another amount was dropped";
  EXPECT_TRUE(WaitUntil([&] { return run().server().money() == kPurse - 250; }, seconds(5)))
      << "the server's purse does not agree";
  ASSERT_TRUE(view().WaitUntilStanding());
  const Picture dropped = view().Snapshot("gold-05-dropped");
  EXPECT_GT(ChangedPixels(held, dropped, {0, 0, 800, 380}, 24), 20000u) << "the character did not walk there";
  // The coins lie on the land at the character's feet.
  EXPECT_EQ(ShareNear(held, kUnderTheCharacter, kCoinGold, 20), 0.0);
  EXPECT_GT(ShareNear(dropped, kUnderTheCharacter, kCoinGold, 20), 0.03) << "no coins on the land";

  OpenBag("gold-06-bag");
  EXPECT_TRUE(WaitUntil([&] { return ThreeDigitsWide(PurseWidth(view().Peek("gold-06-bag"))); }, seconds(5)))
      << "the purse does not show the server's";
  view().Snapshot("gold-06-bag");
}

}  // namespace
}  // namespace played
