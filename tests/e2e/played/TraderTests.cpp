// The trader's hut as a person uses it: a click on the hut opens his
// dialogue, whose answers open shop 1 (buying an offer, selling from the
// bag), the bank (an item taken out and one put in, gold paid in from the
// bag's purse and taken out with the bank's) and his magic lessons.
#include <optional>
#include <string>

#include "ItemPlay.h"

namespace played {
namespace {

using namespace belongings;

// The trader's hut, a few steps west of where the character enters.
constexpr Ground kTraderHut{300.0f, 195.0f};
// Its answers, in the order of the dialogue.
constexpr std::uint32_t kTradeAnswer = 0;
constexpr std::uint32_t kBankAnswer = 1;
constexpr std::uint32_t kLessonsAnswer = 2;
// The demo shop's first offer, a healing draught for 20 gold, and the
// bank's first place, a round shield (kind 2).
constexpr std::uint32_t kDraughtPrice = 20;
constexpr std::uint16_t kShieldKind = 2;
// The first lesson, frost shard (magic 5), for 60 gold.
constexpr std::uint8_t kFrostShard = 5;
constexpr std::uint32_t kFrostShardPrice = 60;

class TraderTest : public ItemPlayTest {
 protected:
  // A click on the hut where it stands on the screen, and the answer.
  void Answer(std::uint32_t answer, const std::string& name) {
    const Spot hut = view().ScreenOf(kTraderHut);
    ASSERT_TRUE(game().ClickHeld(window(), {hut.x, hut.y - 30}, kFingerOnTheButton));
    ASSERT_TRUE(WindowShows(ui::kHelp, true, name)) << "the trader's dialogue did not open";
    // His words and the four answers, in light text.
    const Rect dialogue = layout().Window(ui::kHelp);
    EXPECT_GT(LightPixels(view().Snapshot(name), dialogue), 800u) << "the dialogue shows no text";
    Click(At(ui::kHelp, ui::kFirstAnswer + answer));
  }

  Spot BankPlace(std::uint32_t place) const { return At(item_ui::kBank, item_ui::kFirstBankPlace + place); }
  bool Holds(std::uint8_t bag, std::uint8_t place, std::uint16_t kind) {
    const std::optional<peers::DemoItem> item = run().server().ItemAt(bag, place);
    return item && item->kind == kind;
  }
};

TEST_F(TraderTest, HisShopSellsAnOfferAndBuysFromTheBag) {
  RenewAfterThisCase();  // the shop stays open
  const std::size_t listed = run().CountOf(item_request::kShopList);
  ASSERT_NO_FATAL_FAILURE(Answer(kTradeAnswer, "trader-01-dialogue"));
  ASSERT_TRUE(Asked(item_request::kShopList, listed)) << "the shop's list was not asked for";
  ASSERT_TRUE(WindowShows(item_ui::kShop, true, "trader-02-shop")) << "the shop did not open";
  // The offers show in their places once their details came.
  const Spot offer = At(item_ui::kShop, item_ui::kFirstOffer);
  const Rect offered{offer.x - 12, offer.y - 12, offer.x + 12, offer.y + 12};
  EXPECT_TRUE(WaitUntil([&] { return ShareNear(view().Peek("trader-02-shop"), offered, kWindowBody, 24) < 0.5; },
                        seconds(5)))
      << "the first offer does not show";
  view().Snapshot("trader-02-shop");

  // Buying: the offer chosen, then Buy.
  std::size_t before = run().CountOf(item_request::kBuy);
  Click(offer);
  Click(At(item_ui::kShop, item_ui::kBuy));
  ASSERT_TRUE(Asked(item_request::kBuy, before)) << "nothing was bought";
  EXPECT_EQ(run().LastFields(item_request::kBuy), (peers::Bytes{1, 0, 0}));
  EXPECT_TRUE(WaitUntil([&] { return run().server().money() == kPurse - kDraughtPrice; }, seconds(5)));
  view().Snapshot("trader-03-bought");

  // Selling: the pelts chosen among the bag's places the shop shows, then Sell.
  before = run().CountOf(item_request::kSell);
  const Picture chosen_before = view().Snapshot("trader-04-sell");
  const Spot pelts = At(item_ui::kShop, item_ui::kFirstShopBagPlace + kPeltPlace);
  Click(pelts);
  // A loaded machine may present a frame drawn before the click was taken.
  EXPECT_TRUE(WaitUntil(
      [&] {
        const Picture chosen = view().Peek("trader-04-sell-chosen");
        return ChangedPixels(chosen_before, chosen, {pelts.x - 16, pelts.y - 16, pelts.x + 16, pelts.y + 16}, 20) > 20u;
      },
      seconds(5)))
      << "the chosen place is not marked";
  view().Snapshot("trader-04-sell-chosen");
  Click(At(item_ui::kShop, item_ui::kSell));
  ASSERT_TRUE(Asked(item_request::kSell, before)) << "nothing was sold";
  EXPECT_EQ(run().LastFields(item_request::kSell), (peers::Bytes{kBag, kPeltPlace}));
  EXPECT_TRUE(WaitUntil([&] { return run().server().money() > kPurse - kDraughtPrice; }, seconds(5)))
      << "the sale paid nothing";
  view().Snapshot("trader-05-sold");
}

TEST_F(TraderTest, HisBankTakesAndGivesItemsAndGold) {
  RenewAfterThisCase();  // the bank stays open
  const std::size_t listed = run().CountOf(item_request::kBankList);
  ASSERT_NO_FATAL_FAILURE(Answer(kBankAnswer, "trader-10-dialogue"));
  ASSERT_TRUE(Asked(item_request::kBankList, listed)) << "the bank's list was not asked for";
  ASSERT_TRUE(WindowShows(item_ui::kBank, true, "trader-11-bank")) << "the bank did not open";
  ASSERT_TRUE(WindowShows(ui::kBag, true, "trader-11-bank")) << "the bag did not open beside it";
  view().Snapshot("trader-11-bank");

  // The shield out of the bank into a free place of the bag.
  std::size_t before = run().CountOf(item_request::kBankToBag);
  Carry(BankPlace(0), BagPlace(kFreePlace), "trader-12-take");
  ASSERT_TRUE(Asked(item_request::kBankToBag, before)) << "nothing was taken out";
  EXPECT_EQ(run().LastFields(item_request::kBankToBag), (peers::Bytes{0, kBag, kFreePlace}));
  EXPECT_TRUE(WaitUntil([&] { return Holds(kBag, kFreePlace, kShieldKind); }, seconds(5)));
  view().Snapshot("trader-12-taken");

  // The pelts from the bag into a free place of the bank.
  before = run().CountOf(item_request::kBagToBank);
  const Picture before_put = view().Snapshot("trader-13-put");
  Carry(BagPlace(kPeltPlace), BankPlace(5), "trader-13-put");
  ASSERT_TRUE(Asked(item_request::kBagToBank, before)) << "nothing was put in";
  EXPECT_EQ(run().LastFields(item_request::kBagToBank), (peers::Bytes{kBag, kPeltPlace, 5}));
  EXPECT_TRUE(WaitUntil([&] { return !run().server().ItemAt(kBag, kPeltPlace).has_value(); }, seconds(5)));
  const Picture put = view().Snapshot("trader-13-put-in");
  const Spot banked = BankPlace(5);
  EXPECT_GT(ChangedPixels(before_put, put, {banked.x - 14, banked.y - 14, banked.x + 14, banked.y + 14}, 40), 100u)
      << "the bank place shows nothing";

  // Gold: 300 paid in with the bag's purse button, 100 taken out with the bank's.
  struct GoldMove {
    const char* name;
    Spot button;
    const char* amount;
    std::uint16_t request;
    std::uint32_t purse_after;
  };
  const GoldMove moves[] = {
      {"trader-14-gold-in", At(ui::kBag, item_ui::kPurseButton), "300", item_request::kMoneyToBank, kPurse - 300},
      {"trader-15-gold-out", At(item_ui::kBank, item_ui::kBankGold), "100", item_request::kMoneyFromBank, kPurse - 200},
  };
  for (const GoldMove& move : moves) {
    SCOPED_TRACE(move.name);
    before = run().CountOf(move.request);
    ASSERT_NO_FATAL_FAILURE(AskForGold(move.button, move.amount, move.name));
    ASSERT_TRUE(Asked(move.request, before)) << "no gold was moved";
    const peers::Bytes sent = run().LastFields(move.request);
    peers::WireReader fields(sent);
    EXPECT_EQ(fields.u32(), static_cast<std::uint32_t>(std::stoul(move.amount)));
    EXPECT_TRUE(WaitUntil([&] { return run().server().money() == move.purse_after; }, seconds(5)));
    // The purse shows three digits where it showed the four of 1000.
    EXPECT_TRUE(WaitUntil([&] { return ThreeDigitsWide(PurseWidth(view().Peek(move.name))); }, seconds(5)))
        << "the purse does not show the server's";
    view().Snapshot(move.name);
  }
}

TEST_F(TraderTest, HisLessonsTeachAMagicForGold) {
  RenewAfterThisCase();  // the character knows a magic more
  const std::size_t listed = run().CountOf(item_request::kMagicLessons);
  ASSERT_NO_FATAL_FAILURE(Answer(kLessonsAnswer, "trader-20-dialogue"));
  ASSERT_TRUE(Asked(item_request::kMagicLessons, listed)) << "the lessons were not asked for";
  // The lessons show as answers with their names and prices.
  const Spot lesson = At(ui::kHelp, ui::kFirstAnswer + 1);
  ASSERT_TRUE(WaitUntil([&] { return LightPixels(view().Peek("trader-21-lessons"), {lesson.x - 110, lesson.y - 8, lesson.x + 110, lesson.y + 8}) > 25; },
                        seconds(5)))
      << "no lesson is offered";
  view().Snapshot("trader-21-lessons");
  const std::size_t before = run().CountOf(item_request::kLearnMagic);
  Click(lesson);
  ASSERT_TRUE(Asked(item_request::kLearnMagic, before)) << "no lesson was asked for";
  EXPECT_EQ(run().LastFields(item_request::kLearnMagic), (peers::Bytes{1, 0, 0}));
  EXPECT_TRUE(WaitUntil([&] { return run().server().money() == kPurse - kFrostShardPrice; }, seconds(5)));
  EXPECT_EQ(run().server().learned(), std::vector<std::uint8_t>{kFrostShard});
  view().Snapshot("trader-22-learned");
}

}  // namespace
}  // namespace played
