// Sequences aimed at the holders that once kept an item or a character past
// its deletion: a potion used and then dropped before the server answered,
// and the portal taken twice before a cast. Each fails like the random
// session: on a sanitizer report, the game's end or a hang.
#include <string>

#include "MonkeyFixture.h"

namespace played {
namespace {

constexpr std::uint16_t kUsePotionRequest = 0x020A;
// The bag's places (the first bag shown): the elixir, an instant potion,
// lies in the third.
constexpr std::uint32_t kElixirPlace = 2113;
// The land beside the character, where a carried item is dropped.
constexpr Spot kBesideTheCharacter{440, 320};
// The first quick magic and where it is cast.
constexpr int kFirstQuickMagic = '1';
constexpr Spot kCastOnTheGround{330, 260};

class TargetedTest : public MonkeyTest {};

// Disabled: the right click on the place taken for the elixir sends no use
// request yet, so the drop never races the answer.
TEST_F(TargetedTest, DISABLED_APotionUsedThenDroppedBeforeTheAnswer) {
  RenewAfterThisCase();
  const pid_t game_process = game().ProcessId();
  ASSERT_GT(game_process, 0);
  Press('i');
  ASSERT_TRUE(WindowShows(ui::kBag, true, "targeted-bag")) << "no bag";
  const std::size_t uses = run().CountOf(kUsePotionRequest);
  const Spot elixir = layout().Centre(ui::kBag, kElixirPlace);
  // Used, then at once lifted and put on the land: the use is still pending.
  game().Click(window(), elixir, Button::kRight);
  Remember("right click on the elixir (use)");
  game().Click(window(), elixir);
  Remember("left click on the elixir (lift)");
  game().Click(window(), kBesideTheCharacter);
  Remember("left click beside the character (drop)");
  EXPECT_TRUE(Asked(kUsePotionRequest, uses)) << "the elixir was never used";
  Pause(seconds(2));
  EXPECT_TRUE(StillHealthy(game_process, true));
}

TEST_F(TargetedTest, ThePortalTwiceThenACast) {
  RenewAfterThisCase();
  const pid_t game_process = game().ProcessId();
  ASSERT_GT(game_process, 0);
  Remember(PortalRoundTrip());
  ASSERT_TRUE(StillHealthy(game_process, true));
  Press(kFirstQuickMagic);
  Remember("quick magic 1");
  Click(kCastOnTheGround, Button::kRight);
  Remember("right click on the ground (cast)");
  Pause(seconds(2));
  EXPECT_TRUE(StillHealthy(game_process, true));
}

}  // namespace
}  // namespace played
