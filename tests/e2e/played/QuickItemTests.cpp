// The quick item places of the bar as a person uses them: a draught carried
// there from the bag stays shown, and Q, W and E use the draught of the
// first, second and third place from the bag.
#include <string>

#include "PlayedSession.h"

namespace played {
namespace {

constexpr std::uint16_t kUseItem = 0x0208;
constexpr std::uint32_t kFirstBagPlace = 2111;
constexpr std::uint32_t kFirstQuickItem = 811;

// Each quick place, its key, and the bag place its draught came from (the
// demo bag's first places hold healing and mana draughts; only draughts
// go into quick places).
struct QuickKey {
  int key;
  std::uint32_t quick_place;
  std::uint8_t bag_place;
};
constexpr QuickKey kQuickKeys[] = {
    {'q', kFirstQuickItem, 0}, {'w', kFirstQuickItem + 1, 1}, {'e', kFirstQuickItem + 2, 0}};

class QuickItemTest : public PlayedTest {};

TEST_F(QuickItemTest, QWAndEUseTheItemsKeptInTheQuickPlaces) {
  RenewAfterThisCase();  // the bag's stacks are smaller
  Press('i');
  ASSERT_TRUE(WindowShows(ui::kBag, true, "quick-01-bag")) << "no bag";
  const Picture empty = view().Snapshot("quick-01-bag");
  for (const QuickKey& entry : kQuickKeys) {
    const std::uint32_t quick = entry.quick_place;
    // Taken onto the cursor with a click, put down with another.
    Click(layout().Centre(ui::kBag, kFirstBagPlace + entry.bag_place));
    Pause(milliseconds(300));
    Click(layout().Centre(ui::kBar, quick));
    Pause(milliseconds(300));
  }
  Press('i');
  ASSERT_TRUE(WindowShows(ui::kBag, false, "quick-02-kept")) << "the bag stayed";
  const Picture kept = view().Snapshot("quick-02-kept");
  for (const QuickKey& entry : kQuickKeys) {
    const Spot at = layout().Centre(ui::kBar, entry.quick_place);
    EXPECT_GT(ChangedPixels(empty, kept, {at.x - 14, at.y - 14, at.x + 14, at.y + 14}, 40), 100u)
        << "quick place " << entry.quick_place << " shows no draught";
  }
  for (const QuickKey& entry : kQuickKeys) {
    SCOPED_TRACE(entry.quick_place);
    const std::size_t before = run().CountOf(kUseItem);
    Press(entry.key);
    ASSERT_TRUE(Asked(kUseItem, before)) << "nothing was used";
    const peers::Bytes use = run().LastFields(kUseItem);
    peers::WireReader used(use);
    EXPECT_EQ(used.u8(), 1u) << "another bag";
    EXPECT_EQ(used.u8(), entry.bag_place) << "another item";
    // The next key waits for the answer to this use.
    Pause(milliseconds(700));
    view().Snapshot("quick-03-used-" + std::to_string(entry.quick_place));
  }
}

}  // namespace
}  // namespace played
