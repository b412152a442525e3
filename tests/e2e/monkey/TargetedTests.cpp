// Sequences aimed at the holders that once kept an item or a character past
// its deletion, and at a purse that once showed less than the server held:
// a potion used and then dropped before the server answered, a money drop
// replaced before the first was sent, and the portal taken twice before a
// cast. Each fails like the random session: on a sanitizer report, the
// game's end or a hang; the drops also check what the server saw and the
// purse the player sees.
#include <algorithm>
#include <string>

#include "ItemPlay.h"
#include "MonkeyFixture.h"
#include "ShownText.h"

namespace played {
namespace {

// The server's answer to a potion's use (the request is item_request::kUseItem).
constexpr std::uint16_t kUsePotionAnswer = 0x020A;
// An item's drop, answered under the same id (as the money's drop is).
constexpr std::uint16_t kDropItem = 0x020B;
// Long enough that the player acts before the answer; the test ends the
// hold itself once it has.
constexpr std::uint32_t kSlowAnswerMs = 600000;
// The first quick magic and where it is cast.
constexpr int kFirstQuickMagic = '1';
constexpr Spot kCastOnTheGround{330, 260};
// The longest a walk through the portal and back may take in the sanitized game.
constexpr std::chrono::minutes kLongestRoundTrip{6};

class TargetedTest : public MonkeyTest {
 protected:
  // Lets the held answers of this id go and waits until they went.
  void ReleaseAnswers(std::uint16_t answer) {
    run().server().HoldAnswers(answer, 0);
    EXPECT_TRUE(WaitUntil([&] { return run().server().HeldCount() == 0; }, seconds(5)));
    Pause(seconds(2));
  }
  Spot BagPlace(std::uint8_t place) const { return layout().Centre(ui::kBag, item_ui::kFirstBagPlace + place); }
  // The pointer rests on the land a moment before the button: the world
  // reads what lies under it once a frame, and a click in the frame of the
  // move meets what the pointer was over before.
  void ClickOnTheLand(Spot at) { ASSERT_TRUE(game().ClickHeld(window(), at)); }
};

// The demo character's potions (its inventory on the server): a stack whose
// use waits for the answer, its last piece dropped meanwhile; and an instant
// potion, whose piece is used at once, the rest dropped meanwhile. Each is
// dropped on open grass, clear of the boxes of the huts, the well and the
// tree: the elder's hut lies right below where the character enters.
struct PotionCase {
  const char* name;
  std::uint8_t place;
  int uses_before;  // uses answered at once, down to the last piece
  Spot drop_at;
};
constexpr PotionCase kPotions[] = {
    {"the last mana draught", 1, 2, {650, 195}},  // north-east of the entry, beyond the path
    {"an elixir", 2, 0, {470, 300}},              // from there, east, short of the tree
};

TEST_F(TargetedTest, APotionUsedThenDroppedBeforeTheAnswer) {
  RenewAfterThisCase();
  const pid_t game_process = game().ProcessId();
  ASSERT_GT(game_process, 0);
  Press('i');
  ASSERT_TRUE(WindowShows(ui::kBag, true, "targeted-bag")) << "no bag";
  for (const PotionCase& potion : kPotions) {
    SCOPED_TRACE(potion.name);
    const Spot at = BagPlace(potion.place);
    for (int use = 0; use < potion.uses_before; ++use) {
      const std::size_t uses = run().CountOf(item_request::kUseItem);
      game().Click(window(), at, Button::kRight);
      Remember(std::string("right click on ") + potion.name + " (use, answered)");
      ASSERT_TRUE(Asked(item_request::kUseItem, uses)) << "the potion was never used";
      Pause(seconds(2));
    }
    run().server().HoldAnswers(kUsePotionAnswer, kSlowAnswerMs);
    const std::size_t uses = run().CountOf(item_request::kUseItem);
    const std::size_t drops = run().CountOf(kDropItem);
    game().Click(window(), at, Button::kRight);
    Remember(std::string("right click on ") + potion.name + " (use, held)");
    ASSERT_TRUE(Asked(item_request::kUseItem, uses)) << "the potion was never used";
    game().Click(window(), at);
    Remember(std::string("left click on ") + potion.name + " (lift)");
    // The bag closes over the land; the potion stays on the pointer.
    Press('i');
    ASSERT_TRUE(WindowShows(ui::kBag, false, "targeted-bag-closed")) << "the bag did not close";
    ClickOnTheLand(potion.drop_at);
    Remember("left click on the land (drop)");
    ASSERT_TRUE(Asked(kDropItem, drops, seconds(20))) << "never dropped";
    view().Snapshot("targeted-dropped-" + std::to_string(potion.place));
    // The server saw the use and then the drop of that place, and has not
    // answered the use yet.
    EXPECT_EQ(run().LastFields(item_request::kUseItem), (peers::Bytes{1, potion.place}));
    const peers::Bytes drop = run().LastFields(kDropItem);
    ASSERT_GE(drop.size(), 2u);
    EXPECT_EQ(drop[0], 1);
    EXPECT_EQ(drop[1], potion.place);
    EXPECT_EQ(run().server().HeldCount(), 1u) << "the use was answered before the drop";
    Pause(seconds(2));
    ReleaseAnswers(kUsePotionAnswer);
    Remember("the use answered");
    ASSERT_TRUE(StillHealthy(game_process, true));
    Press('i');
    ASSERT_TRUE(WindowShows(ui::kBag, true, "targeted-bag")) << "the bag did not open again";
  }
}

// A money drop replaced before it was sent: the first coins go back to the
// purse, so it shows what the server holds.
constexpr std::uint32_t kAmountPreview = 2506;
constexpr std::uint32_t kAmountCancel = 2512;
// How far right and down of its place a text of the game's font reaches.
constexpr int kPurseTextWidth = 52;
constexpr int kPreviewTextWidth = 170;
constexpr int kTextHeight = 18;
// The share of lit pixels two pictures of one amount share at least (the
// purse's digits and the preview's differ by a pixel); one digit of three
// changed leaves well under it.
constexpr double kSameAmount = 0.9;
// Walked to with Ctrl held from where the character enters: the grass
// between the elder's hut and the pond, a long walk up the screen (some
// sixteen seconds), clear of the huts' boxes and of the bag window, so the
// second coins are dropped long before the character arrives. The second
// spot lies ahead on that walk.
constexpr Spot kFirstDropSpot{200, 45};
constexpr Spot kSecondDropSpot{380, 230};
constexpr std::uint32_t kFirstCoins = 37;
constexpr std::uint32_t kSecondCoins = 25;
// The coins' gold on the land, around the character's feet once it stands
// (left of the bag window).
constexpr std::uint32_t kCoinGold = 0xFFCC33;
constexpr Rect kUnderTheCharacter{370, 290, 430, 330};

class MoneyDropTest : public TargetedTest {
 protected:
  // Opens the amount window from the purse and types the amount; false when
  // the window never opened.
  bool OpenAmountAndType(std::uint32_t amount, const std::string& name) {
    game().Click(window(), layout().Centre(ui::kBag, item_ui::kPurseButton));
    // The window takes the typing from the frame that shows it.
    if (!WindowShows(item_ui::kAmount, true, name)) return false;
    return game().Type(std::to_string(amount));
  }
  Rect PreviewLine() const {
    const Spot at = layout().Centre(item_ui::kAmount, kAmountPreview);
    return {at.x, at.y, at.x + kPreviewTextWidth, at.y + kTextHeight};
  }
  // The amount typed as its preview shows it once it has stopped changing
  // (empty when it never showed), to be read as text.
  monkey::ShownText TypeAmount(std::uint32_t amount, const std::string& name) {
    if (!OpenAmountAndType(amount, name)) return {};
    monkey::ShownText typed, before;
    WaitUntil(
        [&] {
          before = typed;
          typed = monkey::TextIn(view().Snapshot(name), PreviewLine());
          return !typed.empty() && monkey::SameText(typed, before) == 1.0;
        },
        seconds(5));
    return typed;
  }
  // Takes coins out of the purse through the amount window, as soon as the
  // typed amount shows (the character may be walking to earlier coins
  // meanwhile); the amount arrives as one piece of text, before the Return.
  void TakeCoins(std::uint32_t amount) {
    ASSERT_TRUE(OpenAmountAndType(amount, "targeted-amount")) << "no amount window";
    ASSERT_TRUE(WaitUntil([&] { return !monkey::TextIn(view().Peek("targeted-amount"), PreviewLine()).empty(); },
                          seconds(5)))
        << "the amount typed does not show";
    Press(key::kReturn);
    Remember("took " + std::to_string(amount) + " gold out");
  }
  // Walks (Ctrl held) to drop what the cursor carries there.
  void DropFar(Spot at) {
    ASSERT_TRUE(game().Hold(key::kLeftCtrl));
    ClickOnTheLand(at);
    ASSERT_TRUE(game().Release(key::kLeftCtrl));
    Remember("ctrl click far on the land (drop)");
  }
  // The character where it enters, before any walk of this session.
  void StartAtTheEntry() {
    if (run().CountOf(request::kMove) > 0) FreshGame();
  }
  // What the purse shows, as text of the game's font.
  monkey::ShownText Purse(const std::string& name) {
    const Spot at = layout().Centre(ui::kBag, item_ui::kPurse);
    return monkey::TextIn(view().Snapshot(name), {at.x, at.y, at.x + kPurseTextWidth, at.y + kTextHeight});
  }
  // The server's purse written in the same font: typed into the amount
  // window, read from its preview, then cancelled.
  monkey::ShownText ServersPurse(const std::string& name) {
    const std::uint32_t money = run().server().money();
    const monkey::ShownText typed = TypeAmount(money, name);
    game().Click(window(), layout().Centre(item_ui::kAmount, kAmountCancel));
    WindowShows(item_ui::kAmount, false, name + "-cancelled");
    Remember("the server's purse " + std::to_string(money) + " typed and cancelled");
    return typed;
  }
  void ExpectPurseAsTheServers(const std::string& name) {
    const monkey::ShownText reference = ServersPurse(name + "-server");
    ASSERT_FALSE(reference.empty()) << "no amount typed";
    // Rain and sparks cross the small digits now and then, a pixel or two:
    // the purse agrees once a frame shows it clear.
    double same = 0.0;
    WaitUntil(
        [&] {
          same = std::max(same, monkey::SameText(Purse(name), reference));
          return same > kSameAmount;
        },
        seconds(5));
    EXPECT_GT(same, kSameAmount) << "the purse differs from the server's " << run().server().money() << "; see "
                                 << name << ".png";
  }
};

// The first coins are dropped far away; the second, taken out while the
// character still walks there, replace them. The purse is read against the
// server's before and after the drop's answer.
TEST_F(MoneyDropTest, AReplacedMoneyDropGivesItsCoinsBack) {
  RenewAfterThisCase();
  StartAtTheEntry();
  const pid_t game_process = game().ProcessId();
  ASSERT_GT(game_process, 0);
  Press('i');
  ASSERT_TRUE(WindowShows(ui::kBag, true, "targeted-money-bag")) << "no bag";
  // The answer waits, so the purse is judged as it stands before it too.
  run().server().HoldAnswers(item_request::kDropMoney, kSlowAnswerMs);
  const std::size_t drops = run().CountOf(item_request::kDropMoney);
  TakeCoins(kFirstCoins);
  DropFar(kFirstDropSpot);
  TakeCoins(kSecondCoins);
  ASSERT_EQ(run().CountOf(item_request::kDropMoney), drops)
      << "the character arrived before the second coins were taken out: nothing to replace";
  DropFar(kSecondDropSpot);
  ASSERT_TRUE(Asked(item_request::kDropMoney, drops, seconds(30))) << "the coins never dropped";
  // Only the newer coins reach the server, where the character stands.
  const peers::Bytes fields = run().LastFields(item_request::kDropMoney);
  peers::WireReader sent(fields);
  EXPECT_EQ(sent.u16(), kSecondCoins) << "the replaced coins were dropped";
  ASSERT_TRUE(view().WaitUntilStanding());
  EXPECT_EQ(run().CountOf(item_request::kDropMoney), drops + 1);
  EXPECT_GT(ShareNear(view().Snapshot("targeted-coins-dropped"), kUnderTheCharacter, kCoinGold, 20), 0.03)
      << "no coins on the land";
  ExpectPurseAsTheServers("targeted-coins-before-the-answer");
  ReleaseAnswers(item_request::kDropMoney);
  ExpectPurseAsTheServers("targeted-coins-answered");
  EXPECT_TRUE(StillHealthy(game_process, true));
}

// The trader's hut: its dialogue opens the shop and the bank; a ware bought,
// a pelt sold, the ware carried into the bank and back into the bag.
constexpr Ground kTradersHut{300.0f, 195.0f};
// The hut's walls stand above its place on the land.
constexpr int kHutWallsAbove = 25;
constexpr std::uint32_t kTradeAnswer = ui::kFirstAnswer;
constexpr std::uint32_t kBankAnswer = ui::kFirstAnswer + 1;
// The bank keeps two pieces in its first places; the third is free.
constexpr std::uint8_t kFreeBankPlace = 2;
// The shop's fifth ware, a sword for 150, lands in the first free place;
// the pelts are not among its wares and fetch 5.
constexpr std::uint8_t kSwordWare = 4;
constexpr std::uint8_t kFirstFreePlace = 5;
constexpr std::uint8_t kLaterFreePlace = 8;
constexpr std::uint32_t kPurseAfterTrade = 1000 - 150 + 5;
constexpr milliseconds kHeldPress{1500};

class TraderTest : public TargetedTest {
 protected:
  // Clicks the trader's hut until its dialogue opens (the first click may
  // only walk the character within reach of it) and answers the dialogue.
  void AnswerTheTrader(std::uint32_t answer, const std::string& name) {
    const bool opened = WaitUntil(
        [&] {
          view().WaitUntilStanding();
          const Spot hut = view().ScreenOf(kTradersHut);
          PressHeld({hut.x, hut.y - kHutWallsAbove});
          Remember("left press on the trader's hut");
          return WindowShows(ui::kHelp, true, name, seconds(2));
        },
        seconds(30));
    ASSERT_TRUE(opened) << "no dialogue";
    Click(layout().Centre(ui::kHelp, answer));
    Remember("answer " + std::to_string(answer - ui::kFirstAnswer) + " of the trader's dialogue");
  }
  // A press held over a few frames, as a person's is: the land's objects
  // read the button as it stands at their frame.
  void PressHeld(Spot at) {
    const std::string where = std::to_string(window()) + " " + std::to_string(at.x) + " " + std::to_string(at.y) + " 1";
    game().Call("move " + where);
    game().Call("down " + where);
    Pause(kHeldPress);
    game().Call("up " + where);
  }
  // An item carried on the cursor from one place to another: a click lifts
  // it, the next one puts it down.
  void Carry(Spot from, Spot to, const std::string& what) {
    Click(from);
    Click(to);
    Remember("carry " + what);
  }
};

TEST_F(TraderTest, TheShopAndTheBankWithCarriedItems) {
  RenewAfterThisCase();
  const pid_t game_process = game().ProcessId();
  ASSERT_GT(game_process, 0);

  AnswerTheTrader(kTradeAnswer, "targeted-trader");
  ASSERT_TRUE(WindowShows(item_ui::kShop, true, "targeted-shop")) << "no shop";
  ASSERT_TRUE(Asked(item_request::kShopList, 0)) << "the wares were never asked for";
  Pause(seconds(2));
  Click(layout().Centre(item_ui::kShop, item_ui::kFirstOffer + kSwordWare));
  Click(layout().Centre(item_ui::kShop, item_ui::kBuy));
  Remember("buy the sword");
  ASSERT_TRUE(Asked(item_request::kBuy, 0)) << "nothing bought";
  EXPECT_EQ(run().LastFields(item_request::kBuy), (peers::Bytes{1, 0, kSwordWare}));
  Pause(seconds(2));
  Click(layout().Centre(item_ui::kShop, item_ui::kFirstShopBagPlace + belongings::kPeltPlace));
  Click(layout().Centre(item_ui::kShop, item_ui::kSell));
  Remember("sell a pelt");
  ASSERT_TRUE(Asked(item_request::kSell, 0)) << "nothing sold";
  EXPECT_EQ(run().LastFields(item_request::kSell), (peers::Bytes{1, belongings::kPeltPlace}));
  EXPECT_EQ(run().server().money(), kPurseAfterTrade);
  Click(layout().Centre(item_ui::kShop, item_ui::kShopClose));
  Remember("the shop's Close");
  ASSERT_TRUE(WindowShows(item_ui::kShop, false, "targeted-shop-closed"));
  ASSERT_TRUE(StillHealthy(game_process, true));

  AnswerTheTrader(kBankAnswer, "targeted-trader-again");
  ASSERT_TRUE(WindowShows(item_ui::kBank, true, "targeted-bank")) << "no bank";
  ASSERT_TRUE(Asked(item_request::kBankList, 0)) << "the bank was never listed";
  Pause(seconds(2));
  // The bag opens beside the bank, below it.
  const Spot bank_place = layout().Centre(item_ui::kBank, item_ui::kFirstBankPlace + kFreeBankPlace);
  Carry(BagPlace(kFirstFreePlace), bank_place, "the sword into the bank");
  ASSERT_TRUE(Asked(item_request::kBagToBank, 0)) << "nothing put in the bank";
  EXPECT_EQ(run().LastFields(item_request::kBagToBank), (peers::Bytes{1, kFirstFreePlace, kFreeBankPlace}));
  Pause(seconds(2));
  Carry(bank_place, BagPlace(kLaterFreePlace), "the sword back into the bag");
  ASSERT_TRUE(Asked(item_request::kBankToBag, 0)) << "nothing taken from the bank";
  EXPECT_EQ(run().LastFields(item_request::kBankToBag), (peers::Bytes{kFreeBankPlace, 1, kLaterFreePlace}));
  Pause(seconds(2));
  view().Snapshot("targeted-bank-done");
  EXPECT_TRUE(StillHealthy(game_process, true));
}

TEST_F(TargetedTest, ThePortalTwiceThenACast) {
  RenewAfterThisCase();
  const pid_t game_process = game().ProcessId();
  ASSERT_GT(game_process, 0);
  const std::string trip = PortalRoundTrip(std::chrono::steady_clock::now() + kLongestRoundTrip);
  Remember(trip);
  ASSERT_TRUE(StillHealthy(game_process, true));
  // The way back may not be reached in time on a loaded machine; the cast
  // follows at least one change of land.
  EXPECT_NE(trip, "walk to the portal (not reached in time)");
  Press(kFirstQuickMagic);
  Remember("quick magic 1");
  Click(kCastOnTheGround, Button::kRight);
  Remember("right click on the ground (cast)");
  Pause(seconds(2));
  EXPECT_TRUE(StillHealthy(game_process, true));
}

}  // namespace
}  // namespace played
