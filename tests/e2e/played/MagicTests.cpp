// Magic as a person casts it: the book's tabs turn its pages, a right click
// on a magic of the book takes it onto the cursor and a click on a quick
// place of the bar keeps it there; a digit chooses it, and a right click
// casts it on the NPC under the pointer or, for a ground magic, on the land.
#include <optional>
#include <string>

#include "PlayedSession.h"

namespace played {
namespace {

constexpr std::uint16_t kMagicOnNpc = 0x0505;
constexpr std::uint16_t kMagicOnGround = 0x0506;

// The book's element tabs and circle tabs, its first place and the bar's
// chosen magic and first quick magic places.
constexpr std::uint32_t kMaterialTab = 3012;
constexpr std::uint32_t kDarkTab = 3015;
constexpr std::uint32_t kCircleOneTab = 3042;
constexpr std::uint32_t kCircleTwoTab = 3043;
constexpr std::uint32_t kFirstBookPlace = 3101;
constexpr std::uint32_t kChosenMagic = 91;
constexpr std::uint32_t kFirstQuickMagic = 911;

// The demo character's magics: where each stands in the book, the colour of
// its icon as drawn, and its place in the list the server sent (what a cast names).
struct BookMagic {
  const char* name;
  std::uint32_t element_tab;
  std::uint32_t circle_tab;
  std::uint32_t icon;
  std::uint8_t listed;
};
constexpr BookMagic kFireBolt{"fire-bolt", kDarkTab, kCircleOneTab, 0xFF6622, 0};
constexpr BookMagic kQuake{"quake", kMaterialTab, kCircleTwoTab, 0x997755, 2};

class MagicTest : public PlayedTest {
 protected:
  void SetUp() override {
    PlayedTest::SetUp();
    // The cases aim at the guard from where the character entered.
    if (!HasFatalFailure() && GroundDistance(view().OwnPlace(), kEntryPlace) > 2.0f) FreshGame();
  }

  // The middle of a bar element, and the 32-pixel square of a magic place.
  Spot OnBar(std::uint32_t element) const { return layout().Centre(ui::kBar, element); }
  static Rect Square(Spot centre) { return {centre.x - 14, centre.y - 14, centre.x + 14, centre.y + 14}; }
  // The icon of a magic shows in that square.
  bool Shows(const Picture& picture, Spot place, const BookMagic& magic) const {
    // (Near enough to tell the quake's brown from the gold of a locked place.)
    return ShareNear(picture, Square(place), magic.icon, 10) > 0.1;
  }

  // The book turned to a page: its element tab, then its circle.
  void TurnTo(std::uint32_t element_tab, std::uint32_t circle_tab) {
    Click(layout().Centre(ui::kMagicBook, element_tab));
    Click(layout().Centre(ui::kMagicBook, circle_tab));
  }
  void TurnTo(const BookMagic& magic) { TurnTo(magic.element_tab, magic.circle_tab); }
  // A right click on the magic in the book, a click on a quick place.
  void KeepOnTheBar(std::uint32_t quick_place) {
    Click(layout().Centre(ui::kMagicBook, kFirstBookPlace), Button::kRight);
    Click(OnBar(quick_place));
  }
};

TEST_F(MagicTest, TheBookTabsTurnItsPagesToTheMagicsOfEachElementAndCircle) {
  Press('m');
  ASSERT_TRUE(WindowShows(ui::kMagicBook, true, "magic-01-book")) << "no magic book";
  const Spot first = layout().Centre(ui::kMagicBook, kFirstBookPlace);
  // The demo character knows no magic of the material book's first circle.
  TurnTo(kMaterialTab, kCircleOneTab);
  const Picture opened = view().Snapshot("magic-01-book");
  EXPECT_FALSE(Shows(opened, first, kFireBolt) || Shows(opened, first, kQuake)) << "a magic on the first page";
  for (const BookMagic& magic : {kFireBolt, kQuake}) {
    SCOPED_TRACE(magic.name);
    TurnTo(magic);
    const std::string name = std::string("magic-02-page-") + magic.name;
    EXPECT_TRUE(WaitUntil([&] { return Shows(view().Peek(name), first, magic); }, seconds(5)))
        << "the page does not show the magic";
    view().Snapshot(name);
  }
  Press('m');
  EXPECT_TRUE(WindowShows(ui::kMagicBook, false, "magic-03-book-closed"));
}

TEST_F(MagicTest, AMagicKeptOnTheBarIsChosenByItsDigitAndCastByARightClick) {
  RenewAfterThisCase();  // the guard is wounded and the ground shaken
  Press('m');
  ASSERT_TRUE(WindowShows(ui::kMagicBook, true, "magic-10-book")) << "no magic book";
  const BookMagic kept[] = {kFireBolt, kQuake};
  for (const BookMagic& magic : kept) {
    SCOPED_TRACE(magic.name);
    const std::uint32_t quick = kFirstQuickMagic + static_cast<std::uint32_t>(&magic - kept);
    TurnTo(magic);
    KeepOnTheBar(quick);
    const std::string name = std::string("magic-11-kept-") + magic.name;
    EXPECT_TRUE(WaitUntil([&] { return Shows(view().Peek(name), OnBar(quick), magic); }, seconds(5)))
        << "the quick place does not show the magic";
    view().Snapshot(name);
  }
  Press('m');
  ASSERT_TRUE(WindowShows(ui::kMagicBook, false, "magic-12-book-closed"));

  // 1 chooses the fire bolt (the bar shows it), a right click on the guard casts it.
  Press('1');
  EXPECT_TRUE(WaitUntil([&] { return Shows(view().Peek("magic-13-chosen"), OnBar(kChosenMagic), kFireBolt); },
                        seconds(5)))
      << "the bar does not show the chosen magic";
  const std::optional<peers::DemoNpc> guard = NpcOf(run().server(), kGuard);
  ASSERT_TRUE(guard.has_value());
  const Picture before = view().Snapshot("magic-13-chosen");
  const std::size_t cast = run().CountOf(kMagicOnNpc);
  Click(view().Aim({guard->x, guard->z}, "magic-14-aim"), Button::kRight);
  ASSERT_TRUE(Asked(kMagicOnNpc, cast)) << "no magic was cast on the guard";
  const peers::Bytes on_npc_fields = run().LastFields(kMagicOnNpc);
  peers::WireReader on_npc(on_npc_fields);
  EXPECT_EQ(on_npc.u8(), kFireBolt.listed) << "another magic";
  EXPECT_EQ(on_npc.key(), guard->key) << "another target";
  // The guard is burnt: his hit points fall and the chat tells the damage.
  EXPECT_TRUE(WaitUntil([&] { return NpcOf(run().server(), guard->key)->hp < guard->hp; }, seconds(5)));
  std::size_t told = 0;
  EXPECT_TRUE(WaitUntil(
      [&] { return (told = ChangedPixels(before, view().Peek("magic-15-cast-on-guard"), kChatLines, 40)) > 200; },
      seconds(5)))
      << "the cast is not told in the chat: " << told << " pixels changed (magic-15-cast-on-guard.png)";
  view().Snapshot("magic-15-cast-on-guard");

  // 2 chooses the quake, a right click on the open land casts it there.
  Press('2');
  EXPECT_TRUE(WaitUntil([&] { return Shows(view().Peek("magic-16-chosen"), OnBar(kChosenMagic), kQuake); },
                        seconds(5)))
      << "the bar does not show the chosen magic";
  const std::size_t shaken = run().CountOf(kMagicOnGround);
  Click({560, 200}, Button::kRight);
  ASSERT_TRUE(Asked(kMagicOnGround, shaken)) << "no magic was cast on the ground";
  const peers::Bytes on_ground_fields = run().LastFields(kMagicOnGround);
  peers::WireReader on_ground(on_ground_fields);
  EXPECT_EQ(on_ground.u8(), kQuake.listed) << "another magic";
  // East of the character and north of it (further up the screen).
  const Ground own = view().OwnPlace();
  const float x = on_ground.f32(), z = on_ground.f32();
  EXPECT_GT(x, own.x) << "the place clicked is east";
  EXPECT_GT(z, own.z) << "the place clicked is north";
  view().Snapshot("magic-17-cast-on-ground");
}

}  // namespace
}  // namespace played
