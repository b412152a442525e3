/*
 * Provides helpers shared by the item and trader cases: opening the bag, carrying an item with two
 * clicks, asking for gold through the amount window, and measuring the purse's drawn width from
 * its light columns.
 */
#include "ItemPlay.h"

namespace played {

namespace {

// Text over the game's dark panels, its thin strokes included: channels
// adding up to more than this.
constexpr int kLightSum = 250;

// Sums red, green and blue and ignores alpha: 0xFF808080 gives 384, which counts as light.
bool IsLight(std::uint32_t argb) {
  return static_cast<int>((argb >> 16 & 0xFF) + (argb >> 8 & 0xFF) + (argb & 0xFF)) > kLightSum;
}

}  // namespace

int TextWidth(const Picture& picture, Rect line) {
  if (picture.empty()) return 0;
  int first = -1, last = -1;
  // Each column counts once, at its first light pixel, so gaps between digits still fall inside
  // the width: light columns 10 and 21 give 12.
  for (int x = line.left; x < line.right; ++x) {
    for (int y = line.top; y < line.bottom; ++y) {
      if (!IsLight(picture.at(x, y))) continue;
      if (first < 0) first = x;
      last = x;
      break;
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

void ItemPlayTest::OpenBag(const std::string& name) {
  // Checked first because 'i' toggles the window and would close a bag already open.
  if (WindowIsOpen(view().Peek(name), ui::kBag)) return;
  Press('i');
  ASSERT_TRUE(WindowShows(ui::kBag, true, name)) << "the bag did not open";
}

void ItemPlayTest::Carry(Spot from, Spot to, const std::string& name) {
  Click(from);
  // The lifted item rides on the pointer until it is put down.
  view().Snapshot(name + "-carried");
  Click(to);
}

void ItemPlayTest::AskForGold(Spot button, const std::string& amount, const std::string& name) {
  Click(button);
  ASSERT_TRUE(WindowShows(item_ui::kAmount, true, name)) << "the amount window did not open";
  // Taken before typing, as the baseline the typed digits must differ from.
  const Picture empty = view().Snapshot(name);
  ASSERT_TRUE(game().Type(amount));
  const Spot typed = At(item_ui::kAmount, 2506);
  const Rect line{typed.x, typed.y, typed.x + 80, typed.y + 14};
  // More than eight pixels must differ by over 80 within the line.
  EXPECT_TRUE(WaitUntil([&] { return ChangedPixels(empty, view().Peek(name + "-typed"), line, 80) > 8; }, seconds(10)))
      << "the amount typed does not show";
  view().Snapshot(name + "-typed");
  Click(At(item_ui::kAmount, item_ui::kAmountOk));
}

int ItemPlayTest::PurseWidth(const Picture& picture) const {
  const Spot purse = At(ui::kBag, item_ui::kPurse);
  return TextWidth(picture, {purse.x - 2, purse.y - 2, purse.x + 50, purse.y + 14});
}

}  // namespace played
