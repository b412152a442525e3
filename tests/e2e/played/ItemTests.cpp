// Items as a person handles them in the bag window: carried on the pointer
// between the worn places and the bag, used by a right click in the bag and
// on a quick place of the bar, and an item offered to Tobin in the exchange
// window.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ItemPlay.h"

namespace played {
namespace {

using namespace belongings;

// A move of the bag window and where the item should be afterwards.
struct BagMove {
  const char* name;
  std::uint8_t from_bag, from_place, to_bag, to_place;
};
constexpr BagMove kWornAndBack[] = {
    {"sword-into-the-bag", kWorn, kSwordPlace, kBag, kFreePlace},
    {"sword-worn-again", kBag, kFreePlace, kWorn, kSwordPlace},
};

// The count of a bag place on the server's side (0: empty).
int CountAt(peers::DemoGameServer& server, std::uint8_t bag, std::uint8_t place) {
  const std::optional<peers::DemoItem> item = server.ItemAt(bag, place);
  return item ? item->count : 0;
}

class ItemTest : public ItemPlayTest {
 protected:
  Spot PlaceOf(std::uint8_t bag, std::uint8_t place) const { return bag == kWorn ? WornPlace(place) : BagPlace(place); }

  // Ctrl and a right click on Tobin where he is drawn, then the menu's
  // Exchange: what a person does to trade with him.
  void AskTobinForAnExchange(const std::string& name) {
    // Tobin may walk behind the bag window: it is closed first.
    if (WindowIsOpen(view().Peek(name), ui::kBag)) {
      Press('i');
      ASSERT_TRUE(WindowShows(ui::kBag, false, name)) << "the bag did not close";
    }
    const Spot corner = OpenPlayerMenuOnTobin(name);
    ASSERT_TRUE(PlayerMenuShowsAt(view().Snapshot(name), corner)) << "no player menu";
    const std::size_t before = run().CountOf(request::kExchangeRequest);
    ClickInPlayerMenu(corner, ui::kPlayerMenuExchange);
    ASSERT_TRUE(Asked(request::kExchangeRequest, before)) << "no exchange was asked for";
    ASSERT_TRUE(WindowShows(ui::kExchange, true, name)) << "the exchange window did not open";
  }
};

TEST_F(ItemTest, TheSwordIsCarriedFromItsWornPlaceIntoTheBagAndBack) {
  OpenBag("items-01-bag");
  view().Snapshot("items-01-bag");
  for (const BagMove& move : kWornAndBack) {
    SCOPED_TRACE(move.name);
    const std::string name = std::string("items-02-") + move.name;
    const std::size_t before = run().CountOf(item_request::kMoveItem);
    const Spot from = PlaceOf(move.from_bag, move.from_place), to = PlaceOf(move.to_bag, move.to_place);
    const Picture held = view().Snapshot(name + "-before");
    Carry(from, to, name);
    ASSERT_TRUE(Asked(item_request::kMoveItem, before)) << "no move was asked for";
    EXPECT_EQ(run().LastFields(item_request::kMoveItem),
              (peers::Bytes{move.from_bag, move.from_place, move.to_bag, move.to_place}));
    ASSERT_TRUE(WaitUntil([&] { return CountAt(run().server(), move.to_bag, move.to_place) == 1; }, seconds(5)))
        << "the server does not have it there";
    EXPECT_EQ(CountAt(run().server(), move.from_bag, move.from_place), 0);
    // The place it left is empty on the screen, the place it went shows it.
    const Picture moved = view().Snapshot(name);
    EXPECT_GT(ChangedPixels(held, moved, {from.x - 14, from.y - 14, from.x + 14, from.y + 14}, 40), 100u)
        << "the place it left still shows it";
    // (The sword's picture is a thin blade across its place.)
    EXPECT_GT(ChangedPixels(held, moved, {to.x - 14, to.y - 14, to.x + 14, to.y + 14}, 40), 15u)
        << "the place it went shows nothing new";
  }
  view().Snapshot("items-03-back");
}

TEST_F(ItemTest, ADraughtIsUsedByARightClickInTheBagAndOnAQuickPlace) {
  OpenBag("items-10-bag");
  const int draughts = CountAt(run().server(), kBag, kHealingPlace);
  ASSERT_GT(draughts, 2);

  std::size_t before = run().CountOf(item_request::kUseItem);
  Click(BagPlace(kHealingPlace), Button::kRight);
  ASSERT_TRUE(Asked(item_request::kUseItem, before)) << "no use from the bag";
  EXPECT_EQ(run().LastFields(item_request::kUseItem), (peers::Bytes{kBag, kHealingPlace}));
  EXPECT_TRUE(WaitUntil([&] { return CountAt(run().server(), kBag, kHealingPlace) == draughts - 1; }, seconds(5)));
  view().Snapshot("items-11-used-in-the-bag");

  // Carried onto a quick place, the draught shows there and stays in the bag.
  const Spot quick = At(ui::kBar, item_ui::kFirstQuickItem);
  const std::size_t moves = run().CountOf(item_request::kMoveItem);
  const Picture empty_quick = view().Snapshot("items-12-quick-empty");
  Carry(BagPlace(kHealingPlace), quick, "items-12-quick");
  const Picture kept = view().Snapshot("items-12-quick-kept");
  EXPECT_GT(ChangedPixels(empty_quick, kept, {quick.x - 14, quick.y - 14, quick.x + 14, quick.y + 14}, 40), 100u)
      << "the quick place shows nothing";
  EXPECT_EQ(run().CountOf(item_request::kMoveItem), moves) << "a quick place moves nothing";

  before = run().CountOf(item_request::kUseItem);
  Click(quick, Button::kRight);
  ASSERT_TRUE(Asked(item_request::kUseItem, before)) << "no use from the quick place";
  EXPECT_EQ(run().LastFields(item_request::kUseItem), (peers::Bytes{kBag, kHealingPlace}));
  EXPECT_TRUE(WaitUntil([&] { return CountAt(run().server(), kBag, kHealingPlace) == draughts - 2; }, seconds(5)));
  view().Snapshot("items-13-used-from-the-quick-place");
}

TEST_F(ItemTest, AnItemCarriedOntoTheExchangeWindowIsOfferedToTobin) {
  RenewAfterThisCase();  // the exchange stays open
  AskTobinForAnExchange("items-30-exchange");
  OpenBag("items-30-exchange");
  const Spot offer = At(ui::kExchange, item_ui::kFirstOwnOffer);
  const Picture open = view().Snapshot("items-30-exchange");
  const std::size_t before = run().CountOf(item_request::kExchangePutUp);
  Carry(BagPlace(kPeltPlace), offer, "items-31-offer");
  ASSERT_TRUE(Asked(item_request::kExchangePutUp, before)) << "nothing was offered";
  EXPECT_EQ(run().LastFields(item_request::kExchangePutUp), (peers::Bytes{kBag, kPeltPlace, 0}));
  const Picture offered = view().Snapshot("items-31-offered");
  EXPECT_GT(ChangedPixels(open, offered, {offer.x - 14, offer.y - 14, offer.x + 14, offer.y + 14}, 40), 100u)
      << "the offer does not show";
}

}  // namespace
}  // namespace played
