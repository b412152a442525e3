// The bag after the inventory arrives and the shop with its list, drawn
// offscreen for a person to look at.
#include "Dwarf_W.h"
#include "ItemHandlerTestSupport.h"
#include "png_file.h"

namespace {

constexpr int kFrameWidth = 800;

// Pixels of the 32 x 32 square at (x, y) that differ from the one at (ex, ey)
// by more than a small tolerance in any channel.
int DifferingPixels(const std::vector<u32>& frame, int x, int y, int ex, int ey) {
  int n = 0;
  for (int dy = 0; dy < 32; ++dy) {
    for (int dx = 0; dx < 32; ++dx) {
      const u32 a = frame[static_cast<size_t>(y + dy) * kFrameWidth + x + dx];
      const u32 b = frame[static_cast<size_t>(ey + dy) * kFrameWidth + ex + dx];
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 16 || d < -16) {
          ++n;
          break;
        }
      }
    }
  }
  return n;
}

}  // namespace

TEST_F(ItemHandlerTest, SnapshotTheBagAfterTheInventoryArrives) {
  Play().OnProtocolCharacterStatusData(9, 100, 80, 60, 50, 30, 20, 10, 90, 70, 11, 12, 13, 1500, 7, 2000, 1, 2, 3, 4,
                                       3, 1234);
  SendInventory({{1, kSword, 8, 0}, {5, kHelm, 0, 1}, {13, kPotion, 2, 1, 3}, {10, kTownScroll, 5, 1}});
  Play().GetInterface().Get_Wnd(2000)->Set_Active(1);
  const std::vector<u32> frame = DrawWindows();
  ASSERT_EQ(frame.size(), static_cast<size_t>(kFrameWidth) * 600);
  ASSERT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, "bag-after-inventory.png", kFrameWidth, 600, frame));
  // Window 2000 at (520, 180): bag slots 2111-2113 at x 14, 62, 110 of row y 188;
  // the worn weapon's slot 2019 at (158, 88), the empty 2016 at (14, 88).
  EXPECT_GT(DifferingPixels(frame, 520 + 110, 180 + 188, 520 + 62, 180 + 188), 100) << "the potions' picture";
  EXPECT_GT(DifferingPixels(frame, 520 + 14, 180 + 188, 520 + 62, 180 + 188), 100) << "the helmet's picture";
  EXPECT_GT(DifferingPixels(frame, 520 + 158, 180 + 88, 520 + 14, 180 + 88), 100) << "the worn sword";
}

TEST_F(ItemHandlerTest, SnapshotTheShopWithItsItems) {
  Me().GetStatus().SetMoney(350);
  _PanelOpen context;
  context.pMyChar = play_->GetMyChar();
  context.pValue = reinterpret_cast<void*>(static_cast<uintptr_t>(1));
  Play().GetShopPanel().Open(reinterpret_cast<uintptr_t>(&context));
  Give(1, 0, 13, kPotion, 2);
  Play().GetShopPanel().GetBag().ShowBag(1, play_->GetMyChar());
  const std::uint16_t kinds[] = {5, 13, 1, 10};
  const std::uint16_t numbers[] = {kHelm, kPotion, kSword, kTownScroll};
  const std::uint32_t values[] = {0, 0, 0, 0};
  const std::uint8_t counts[] = {1, 1, 1, 1};
  const std::uint32_t prices[] = {300, 25, 500, 80};
  Play().OnProtocolTradeShopItemList(0, 4, kinds, numbers, values, counts, prices);
  for (u8 i = 0; i < 4; ++i) Play().OnProtocolTradeShopItemDetail(1, i, 1, 10 + i, 2, 6, 1, 0, 3, 4, 5, 0);
  const std::vector<u32> frame = DrawWindows();
  ASSERT_EQ(frame.size(), static_cast<size_t>(kFrameWidth) * 600);
  ASSERT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, "shop-with-items.png", kFrameWidth, 600, frame));
  // Window 9100 at (20, 60): 9111 at (12, 32) shows the helmet; 9120 at (172, 70) is empty.
  EXPECT_GT(DifferingPixels(frame, 20 + 12, 60 + 32, 20 + 172, 60 + 70), 100) << "the first item's picture";
  EXPECT_EQ(Play().GetShopPanel().GetItem(0)->GetDefense(), 10);
}
