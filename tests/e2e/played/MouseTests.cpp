// The mouse in the village, as a person uses it: walking (running, and
// walking with Ctrl held), fighting an NPC by clicking it until it dies,
// looting its body item by item, and the player menu of Ctrl+right click
// on Tobin, whose buttons ask him for an exchange and invite him to a party,
// opened at the click near the screen's edge and dragged back whole; the
// pointer resting on the guard lights him up where his body is under it,
// and a click there strikes him.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "PlayedSession.h"

namespace played {
namespace {

// Points of the village path east and west of the character, clear of
// the windows and the huts.
constexpr Spot kPathEast{700, 250};
constexpr Spot kPathWest{180, 250};
// A few steps west, for a walk.
constexpr Spot kStepsWest{310, 250};

// Where the pointer rests on the guard as he stands seen from the entry,
// from the middle of his shirt: the game picks a figure by its body from
// the legs to the chest, not by its head.
constexpr int kLegsBelowShirt = 26;
struct OnTheGuard {
  const char* name;
  int below_shirt;  // pixels down from the shirt's middle
  bool lit;
};
constexpr OnTheGuard kOnTheGuard[] = {
    {"legs", kLegsBelowShirt, true},
    {"face", -16, false},
    {"shirt", 0, true},
};
// How much of the middle of his shirt shows green: a lit figure is tinted
// red, and the green is gone.
double ShirtGreen(const Picture& picture, Spot shirt) {
  return ShareNear(picture, {shirt.x - 6, shirt.y - 4, shirt.x + 6, shirt.y + 4}, kNpcShirt, 16);
}
bool Lit(const Picture& picture, Spot shirt) { return ShirtGreen(picture, shirt) < 0.1; }
bool Unlit(const Picture& picture, Spot shirt) { return ShirtGreen(picture, shirt) > 0.5; }

// How far west of Tobin's square the character stands for him to show near
// the right edge of the screen, where the player menu does not fit.
constexpr float kWestOfTobin = 58.0f;

// The run byte of a move request: 1 runs, 0 walks.
std::uint32_t RunOf(const peers::Bytes& move) {
  peers::WireReader fields(move);
  fields.f32();
  fields.f32();
  fields.f32();
  return fields.u8();
}

class MouseTest : public PlayedTest {
 protected:
  // The NPC nearest the character, alive.
  std::optional<peers::DemoNpc> NearestNpc() {
    const std::vector<peers::DemoNpc> npcs = run().server().npcs();
    const Ground own = view().OwnPlace();
    std::optional<peers::DemoNpc> best;
    for (const peers::DemoNpc& npc : npcs) {
      if (!npc.alive) continue;
      if (!best || GroundDistance({npc.x, npc.z}, own) < GroundDistance({best->x, best->z}, own)) best = npc;
    }
    return best;
  }

  // Clicks the NPC where it is drawn until the server says it died.
  bool FightToTheDeath(const peers::DemoNpc& target, const std::string& name) {
    const auto alive = [&] { return NpcOf(run().server(), target.key).value_or(peers::DemoNpc{}).alive; };
    return WaitUntil(
        [&] {
          const Spot at = view().Aim({target.x, target.z}, name);
          if (!alive()) return true;
          const std::size_t blows = run().CountOf(request::kAttackNpc);
          game().Click(window(), at);
          // A click that only sent the character running is made again.
          WaitUntil([&] { return run().CountOf(request::kAttackNpc) > blows || !alive(); }, milliseconds(1500));
          return !alive();
        },
        seconds(90));
  }

  // The player menu with its corner there and nowhere beside it: just left
  // and right of it the village shows (or the screen ends).
  bool PlayerMenuExactlyAt(const Picture& picture, Spot corner) const {
    const Rect menu = layout().Window(ui::kPlayerMenu);
    const int width = menu.right - menu.left, height = menu.bottom - menu.top;
    const Rect left{corner.x - 36, corner.y + 5, corner.x - 6, corner.y + height - 5};
    const Rect right{corner.x + width + 6, corner.y + 5, corner.x + width + 36, corner.y + height - 5};
    return PlayerMenuShowsAt(picture, corner) && ShareNear(picture, left, kMenuPanel, 32) < 0.5 &&
           ShareNear(picture, right, kMenuPanel, 32) < 0.5;
  }

  // Clicks a body where it lies until its loot is asked for.
  bool AskForLoot(const peers::DemoNpc& body, const std::string& name) {
    const std::size_t before = run().CountOf(request::kLootList);
    return WaitUntil(
        [&] {
          view().WaitUntilStanding();
          game().Click(window(), view().Aim({body.x, body.z}, name));
          return Asked(request::kLootList, before, milliseconds(1500));
        },
        seconds(60));
  }
};

TEST_F(MouseTest, AClickOnTheLandRunsThereAndWithCtrlWalks) {
  RenewAfterThisCase();  // the character ends far from the NPCs
  const std::size_t before = run().CountOf(request::kMove);
  const Picture standing = view().Snapshot("mouse-01-standing");
  Click(kPathEast);
  ASSERT_TRUE(Asked(request::kMove, before)) << "no move was asked for";
  EXPECT_EQ(RunOf(run().AllFields(request::kMove)[before]), 1u) << "a plain click runs";
  ASSERT_TRUE(view().WaitUntilStanding());
  const Picture ran = view().Snapshot("mouse-02-ran");
  // The camera follows the character: the land under it moved on the screen.
  EXPECT_GT(ChangedPixels(standing, ran, {0, 0, 800, 380}, 24), 20000u) << "the view did not follow the run";

  const std::size_t walked_from = run().CountOf(request::kMove);
  ASSERT_TRUE(game().Hold(key::kLeftCtrl));
  Pause(milliseconds(150));
  Click(kStepsWest);
  ASSERT_TRUE(game().Release(key::kLeftCtrl));
  ASSERT_TRUE(Asked(request::kMove, walked_from)) << "no move was asked for with Ctrl";
  EXPECT_EQ(RunOf(run().AllFields(request::kMove)[walked_from]), 0u) << "a click with Ctrl walks";
  ASSERT_TRUE(view().WaitUntilStanding());
  const Picture walked = view().Snapshot("mouse-03-walked");
  EXPECT_GT(ChangedPixels(ran, walked, {0, 0, 800, 380}, 24), 20000u) << "the view did not follow the walk";
  // The character stands where the camera keeps it.
  EXPECT_GT(ShareNear(walked, {370, 240, 430, 310}, kOwnUndershirt, 24), 0.02) << "the own figure";
}

// The developer menu bar takes the top of the window above the picture: the
// world still picks what lies under the pointer, resting and clicking.
TEST_F(MouseTest, ThePointerOnTheGuardLightsHimUpAndStrikesHimWhereHisBodyIsUnderItWithTheMenuBar) {
  RenewAfterThisCase();  // the guard fights back
  ASSERT_EQ(layout().client_top(), PlayLayout::kMenuBar);
  const std::optional<peers::DemoNpc> guard = NpcOf(run().server(), kGuard);
  ASSERT_TRUE(guard.has_value()) << "no guard in the village";
  ASSERT_TRUE(game().MoveTo(window(), kPathWest));
  const Spot shirt = view().Aim({guard->x, guard->z}, "mouse-07-guard");
  ASSERT_TRUE(WaitUntil([&] { return Unlit(view().Peek("mouse-07-guard"), shirt); }, seconds(5)))
      << "the guard's shirt is not at " << shirt.x << "," << shirt.y;
  view().Snapshot("mouse-07-guard");
  for (const OnTheGuard& on : kOnTheGuard) {
    SCOPED_TRACE(on.name);
    const Spot pointer{shirt.x, shirt.y + on.below_shirt};
    ASSERT_TRUE(game().MoveTo(window(), pointer));
    const std::string name = std::string("mouse-08-guard-") + on.name;
    const bool shown = WaitUntil(
        [&] {
          const Picture picture = view().Peek(name);
          return on.lit ? Lit(picture, shirt) : Unlit(picture, shirt);
        },
        seconds(3));
    view().Snapshot(name);
    EXPECT_TRUE(shown) << "the pointer rests at " << pointer.x << "," << pointer.y << ", the shirt's middle at "
                       << shirt.x << "," << shirt.y << ": the guard should " << (on.lit ? "" : "not ") << "be lit";
  }

  const std::size_t before = run().CountOf(request::kAttackNpc);
  Click({shirt.x, shirt.y + kLegsBelowShirt});
  ASSERT_TRUE(Asked(request::kAttackNpc, before)) << "a click on his legs did not strike him";
  const peers::Bytes struck = run().LastFields(request::kAttackNpc);
  peers::WireReader target(struck);
  EXPECT_EQ(target.key(), guard->key) << "another NPC was struck";
  view().Snapshot("mouse-09-guard-struck");
}

TEST_F(MouseTest, ClickingAnNpcFightsItUntilItDiesAndItsBodyIsLootedItemByItem) {
  const std::optional<peers::DemoNpc> target = NearestNpc();
  ASSERT_TRUE(target.has_value()) << "no NPC in the village";
  ASSERT_TRUE(FightToTheDeath(*target, "mouse-04-fight")) << "the NPC never died";
  EXPECT_TRUE(run().Received(request::kAttackNpc));
  const Picture fight = view().Snapshot("mouse-04-fight");
  // The blows and the fall are told in the chat window, in light text.
  EXPECT_GT(LightPixels(fight, kChatLines), 500u) << "the fight's lines in the chat";

  ASSERT_TRUE(AskForLoot(*target, "mouse-05-loot")) << "no loot was asked for";
  const peers::Bytes asked = run().LastFields(request::kLootList);
  peers::WireReader asked_for(asked);
  EXPECT_EQ(asked_for.key(), target->key) << "the loot of another NPC";
  ASSERT_TRUE(WindowShows(ui::kLoot, true, "mouse-05-loot")) << "no loot window";
  view().Snapshot("mouse-05-loot");
  // The body holds a pelt, a bone and gold: a click on each place takes it.
  for (std::uint32_t slot = 0; slot < 3; ++slot) {
    const std::size_t before = run().CountOf(request::kTakeLoot);
    Click(layout().Centre(ui::kLoot, ui::kFirstLootSlot + slot));
    EXPECT_TRUE(Asked(request::kTakeLoot, before)) << "item " << slot << " was not asked for";
  }
  // Each is told in the chat as it goes into the bag.
  const Picture emptied = view().Snapshot("mouse-06-looted");
  EXPECT_GT(LightPixels(emptied, kChatLines), 800u) << "the pick-ups in the chat";
}

TEST_F(MouseTest, CtrlAndARightClickOnTobinOpensThePlayerMenuAndItsCloseButtonClosesIt) {
  const Spot at = OpenPlayerMenuOnTobin("mouse-11-player-menu");
  const Picture menu = view().Snapshot("mouse-11-player-menu");
  ASSERT_TRUE(PlayerMenuShowsAt(menu, at)) << "no player menu at " << at.x << "," << at.y;
  ClickInPlayerMenu(at, ui::kPlayerMenuClose);
  EXPECT_TRUE(WaitUntil([&] { return !PlayerMenuShowsAt(view().Peek("mouse-11-closed"), at); }, seconds(2)))
      << "the menu stayed open";
  view().Snapshot("mouse-11-closed");
}

// Near the right edge of the screen the menu opens with its corner at the
// click all the same, part of it beyond the edge; taken by its top, it is
// dragged back whole, and its buttons answer there.
TEST_F(MouseTest, ThePlayerMenuOpensAtTheClickNearTheEdgeAndIsDraggedBackWhole) {
  RenewAfterThisCase();  // the character stands west of the entry
  const std::vector<peers::DemoWalker> walkers = run().server().walkers();
  ASSERT_FALSE(walkers.empty()) << "Tobin is not in the village";
  // West along the village path; only how far west counts (the huts south
  // of the path stop a walk short of the entry's line).
  const Ground west_of_tobin{walkers.front().start_x - kWestOfTobin, kEntryPlace.z};
  ASSERT_TRUE(WalkTo(west_of_tobin, 4.0f, [&] { return std::abs(view().OwnPlace().x - west_of_tobin.x) < 4.0f; }))
      << "the character did not get west of Tobin";
  ASSERT_TRUE(view().WaitUntilStanding());

  const Spot at = OpenPlayerMenuOnTobin("mouse-13-menu-at-edge");
  const Rect menu = layout().Window(ui::kPlayerMenu);
  const int width = menu.right - menu.left;
  // Far enough right that a menu kept on the screen would stand left of the click.
  ASSERT_GE(at.x, 680) << "Tobin was clicked at " << at.x << "," << at.y << ", where the menu nearly fits";
  const Picture opened = view().Snapshot("mouse-13-menu-at-edge");
  ASSERT_TRUE(PlayerMenuExactlyAt(opened, at)) << "no player menu with its corner at " << at.x << "," << at.y;

  const Spot grip{at.x + 6, at.y + 4};
  const Spot whole{780 - width, at.y};
  const bool dragged = game().DragUntil(
      window(), grip, {grip.x + whole.x - at.x, grip.y},
      [&] { return PlayerMenuExactlyAt(view().Peek("mouse-14-menu-dragged"), whole); }, seconds(3));
  view().Snapshot("mouse-14-menu-dragged");
  ASSERT_TRUE(dragged) << "the menu was not dragged to " << whole.x << "," << whole.y;
  ClickInPlayerMenu(whole, ui::kPlayerMenuClose);
  EXPECT_TRUE(WaitUntil([&] { return !PlayerMenuShowsAt(view().Peek("mouse-15-closed"), whole); }, seconds(2)))
      << "its Close button did not answer";
  view().Snapshot("mouse-15-closed");
}

// The player menu's buttons, each followed by what a person then does.
struct MenuChoice {
  const char* name;
  std::uint32_t button;
  std::uint32_t window;       // the window it brings
  std::uint32_t then_button;  // clicked in that window (0: none)
  std::uint16_t request;      // what the server sees in the end
};
constexpr MenuChoice kMenuChoices[] = {
    {"exchange", ui::kPlayerMenuExchange, ui::kExchange, 0, request::kExchangeRequest},
    {"party", ui::kPlayerMenuParty, ui::kPartyInvite, ui::kPartyInviteButton, request::kPartyInvite},
};

TEST_F(MouseTest, ThePlayerMenuInvitesTobinToAPartyAndAsksHimForAnExchange) {
  RenewAfterThisCase();  // Tobin stays in the party
  for (const MenuChoice& choice : kMenuChoices) {
    SCOPED_TRACE(choice.name);
    // Each starts in a game of its own: the exchange window stays open over Tobin.
    if (&choice != kMenuChoices) FreshGame();
    const std::string name = std::string("mouse-12-menu-") + choice.name;
    const Spot at = OpenPlayerMenuOnTobin(name);
    ASSERT_TRUE(PlayerMenuShowsAt(view().Snapshot(name), at)) << "no player menu at " << at.x << "," << at.y;
    const std::size_t before = run().CountOf(choice.request);
    ClickInPlayerMenu(at, choice.button);
    if (choice.then_button != 0) {
      ASSERT_TRUE(WindowShows(choice.window, true, name)) << "its window did not open";
      Click(layout().Centre(choice.window, choice.then_button));
    }
    ASSERT_TRUE(Asked(choice.request, before)) << "nothing was sent";
    const peers::Bytes sent = run().LastFields(choice.request);
    if (choice.request == request::kPartyInvite) {
      const std::string tobin = "Tobin";
      EXPECT_NE(std::search(sent.begin(), sent.end(), tobin.begin(), tobin.end()), sent.end()) << "not Tobin";
    }
    if (choice.then_button == 0) {
      EXPECT_TRUE(WindowShows(choice.window, true, name)) << "its window did not open";
    }
    view().Snapshot(name);
  }
}

}  // namespace
}  // namespace played
