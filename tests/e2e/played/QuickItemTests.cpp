// The quick item places of the bar as a person uses them: an item dragged
// there from the bag stays shown, and Q, W and E use the item of the first,
// second and third place from the bag.
#include <string>

#include "PlayedSession.h"

namespace played {
namespace {

constexpr std::uint16_t kUseItem = 0x0208;
constexpr std::uint32_t kFirstBagPlace = 2111;
constexpr std::uint32_t kFirstQuickItem = 811;

// Each quick place, its key, and the bag place its item came from (the
// demo bag: healing draughts, mana draughts, elixirs).
struct QuickKey {
  int key;
  std::uint8_t bag_place;
};
constexpr QuickKey kQuickKeys[] = {{'q', 0}, {'w', 1}, {'e', 2}};

class QuickItemTest : public PlayedTest {};

TEST_F(QuickItemTest, QWAndEUseTheItemsKeptInTheQuickPlaces) {
  RenewAfterThisCase();  // the bag's stacks are smaller
  Press('i');
  ASSERT_TRUE(WindowShows(ui::kBag, true, "quick-01-bag")) << "no bag";
  const Picture empty = view().Snapshot("quick-01-bag");
  for (const QuickKey& entry : kQuickKeys) {
    const std::uint32_t quick = kFirstQuickItem + entry.bag_place;
    ASSERT_TRUE(game().Drag(window(), layout().Centre(ui::kBag, kFirstBagPlace + entry.bag_place),
                            layout().Centre(ui::kBar, quick)));
    Pause(milliseconds(300));
  }
  Press('i');
  ASSERT_TRUE(WindowShows(ui::kBag, false, "quick-02-kept")) << "the bag stayed";
  const Picture kept = view().Snapshot("quick-02-kept");
  for (const QuickKey& entry : kQuickKeys) {
    const Spot at = layout().Centre(ui::kBar, kFirstQuickItem + entry.bag_place);
    EXPECT_GT(ChangedPixels(empty, kept, {at.x - 14, at.y - 14, at.x + 14, at.y + 14}, 40), 100u)
        << "quick place " << entry.bag_place << " shows no item";
  }
  for (const QuickKey& entry : kQuickKeys) {
    SCOPED_TRACE(entry.bag_place);
    const std::size_t before = run().CountOf(kUseItem);
    Press(entry.key);
    ASSERT_TRUE(Asked(kUseItem, before)) << "nothing was used";
    const peers::Bytes use = run().LastFields(kUseItem);
    peers::WireReader used(use);
    EXPECT_EQ(used.u8(), 1u) << "another bag";
    EXPECT_EQ(used.u8(), entry.bag_place) << "another item";
    // The next key waits for the answer to this use.
    Pause(milliseconds(700));
  }
  view().Snapshot("quick-03-used");
}

}  // namespace
}  // namespace played
