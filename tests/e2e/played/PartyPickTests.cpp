// A plain click on another player picks him for a party invitation: the
// open invitation shows his name and its Invite asks for him.
#include <algorithm>
#include <string>
#include <vector>

#include "PlayedSession.h"

namespace played {
namespace {

constexpr std::uint32_t kInviteName = 5116;
constexpr std::uint32_t kInviteCancel = 5865;

class PartyPickTest : public PlayedTest {
 protected:
  Spot Tobin(const std::string& name) {
    const std::vector<peers::DemoWalker> walkers = run().server().walkers();
    EXPECT_FALSE(walkers.empty()) << "Tobin is not in the village";
    if (walkers.empty()) return {0, 0};
    return view().AimAtOtherPlayer({walkers.front().x, walkers.front().z}, name);
  }
  // The light text of the invitation's name.
  std::size_t NameShown(const Picture& picture) const {
    const Spot at = layout().Centre(ui::kPartyInvite, kInviteName);
    return LightPixels(picture, {at.x - 4, at.y - 8, at.x + 80, at.y + 8});
  }
};

TEST_F(PartyPickTest, APlainClickOnTobinPicksHimForThePartyInvitation) {
  RenewAfterThisCase();  // Tobin joins the party
  // The invitation is opened from the player menu, then its pick is
  // cancelled: the window stays with no name.
  const Spot party = layout().Centre(ui::kPlayerMenu, ui::kPlayerMenuParty);
  const Rect menu = layout().Window(ui::kPlayerMenu);
  // He walks about: a menu that did not open is asked for again.
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Spot at = Tobin("party-01-menu");
        game().Hold(key::kLeftCtrl);
        Pause(milliseconds(150));
        game().Click(window(), at, Button::kRight);
        game().Release(key::kLeftCtrl);
        Pause(milliseconds(300));
        game().Click(window(), {at.x + party.x - menu.left, at.y + party.y - menu.top});
        return WindowShows(ui::kPartyInvite, true, "party-02-invite", seconds(2));
      },
      seconds(40)))
      << "no invitation";
  Click(layout().Centre(ui::kPartyInvite, kInviteCancel));
  Pause(milliseconds(300));
  // (Rain may streak over the window: the name is what its text adds.)
  const std::size_t unnamed = NameShown(view().Snapshot("party-02-invite-cancelled"));

  // A plain click on Tobin picks him: his name shows, Invite asks for him.
  const std::size_t invites = run().CountOf(request::kPartyInvite);
  // He walks about: a click that found the land instead is made again.
  EXPECT_TRUE(WaitUntil(
      [&] {
        game().Click(window(), Tobin("party-03-pick"));
        return WaitUntil([&] { return NameShown(view().Peek("party-03-picked")) > unnamed + 15; }, seconds(2));
      },
      seconds(40)))
      << "the invitation does not name him";
  view().Snapshot("party-03-picked");
  Click(layout().Centre(ui::kPartyInvite, ui::kPartyInviteButton));
  ASSERT_TRUE(Asked(request::kPartyInvite, invites)) << "no invitation was sent";
  const peers::Bytes sent = run().LastFields(request::kPartyInvite);
  const std::string tobin = "Tobin";
  EXPECT_NE(std::search(sent.begin(), sent.end(), tobin.begin(), tobin.end()), sent.end()) << "not Tobin";
  Pause(milliseconds(500));
  view().Snapshot("party-04-invited");
}

}  // namespace
}  // namespace played
