// Character status: the status message's values, look slots, class groups
// and bonuses, money, and where the condition icons go on the screen.
#include <gtest/gtest.h>

#include <array>

#include "character/CharStatus.h"

namespace {

// Each input value is 100 plus its index. That makes every field's expected number name the input
// it came from: dwValue[0] gets index 3 and dwValue[1] gets index 5, so index 4 (104) lands
// nowhere. After the gap, each field takes the next input in order, up to wLastVillage at index
// 26.
TEST(CharStatusTest, SetAllSkipsTheFifthValueAndKeepsTheOrder) {
  CharStatus status;
  std::array<u32, CharStatus::kValues> v{};
  for (u32 i = 0; i < v.size(); ++i) v[i] = 100 + i;
  status.SetAll(v);
  EXPECT_EQ(status.byClass, 100);
  EXPECT_EQ(status.wLevel, 101);
  EXPECT_EQ(status.wValue0, 102);
  EXPECT_EQ(status.dwValue[0], 103u);
  EXPECT_EQ(status.dwValue[1], 105u);
  EXPECT_EQ(status.dwValue[4], 108u);
  EXPECT_EQ(status.byValue0, 109);
  EXPECT_EQ(status.HP, 110u);
  EXPECT_EQ(status.dwStat[0], 111u);
  EXPECT_EQ(status.dwStat[4], 115u);
  EXPECT_EQ(status.byValue[0], 116);
  EXPECT_EQ(status.byValue[3], 119);
  EXPECT_EQ(status.MaxHP, 120u);
  EXPECT_EQ(status.dwValue2[1], 122u);
  EXPECT_EQ(status.wValue1, 123);
  EXPECT_EQ(status.dwValue3[1], 125u);
  EXPECT_EQ(status.wLastVillage, 126);
  // Money is not among the values, so SetAll leaves it at its initial 0.
  EXPECT_EQ(status.GetMoney(), 0u);
}

TEST(CharStatusTest, LookItemCodesWriteTheirSlots) {
  struct Row { u16 code; int slot; };
  // Each row pairs a look item code with the one wLook slot it should fill, or -1 for a code that
  // fills none. Codes 8 and 15 both write slot 9, and no listed code reaches slots 1, 11 or 13.
  const Row rows[] = {{3, 0}, {0, 2}, {4, 3}, {6, 4}, {5, 5}, {7, 6}, {1, 7}, {2, 8},
                      {8, 9}, {15, 9}, {9, 10}, {11, 12}, {10, -1}, {12, -1}, {13, -1}, {14, -1}, {16, -1}};
  for (const Row& row : rows) {
    // A fresh status for each row, so a slot written by an earlier row cannot show up as a wrong
    // write.
    CharStatus status;
    status.SetLookItem(row.code, 77);
    for (int slot = 0; slot < 14; ++slot) {
      EXPECT_EQ(status.wLook[slot], slot == row.slot ? 77 : 0) << "code " << row.code << " slot " << slot;
    }
  }
}

TEST(CharStatusTest, ClassGroupsBitsAndBonuses) {
  struct Row { u8 cls; u8 bit; u8 group; u32 bonus; };
  // Classes 0 to 7 give the bit 1 << class. The groups are 1 for classes 0, 6 and 7, 2 for classes
  // 1 and 5, and 3 for classes 2 to 4. The bonus follows the group here: 10, 11 or 12, and 0 for
  // group 0.
  const Row rows[] = {{0, 1, 1, 10}, {1, 2, 2, 11}, {2, 4, 3, 12}, {3, 8, 3, 12}, {4, 16, 3, 12},
                      {5, 32, 2, 11}, {6, 64, 1, 10}, {7, 128, 1, 10}, {8, 128, 0, 0}, {200, 128, 0, 0}};
  // The status is shared across rows on purpose: classes 8 and 200 come after class 7, so the test
  // sees that they keep its bit 128.
  CharStatus status;
  // Set once before the rows; every bonus below is checked with this value in place.
  status.dwValue[2] = 90;
  for (const Row& row : rows) {
    status.SetClass(row.cls);  // 8 and more leave the previous bit
    EXPECT_EQ(status.byClassBit, row.bit) << int(row.cls);
    EXPECT_EQ(status.GetClassGroup(), row.group) << int(row.cls);
    EXPECT_EQ(status.GetClassBonus(), row.bonus) << int(row.cls);
  }
}

TEST(CharStatusTest, MoneyAddsAndAnswersTheNewAmount) {
  CharStatus status;
  status.SetMoney(40);
  // AddMoney returns the total after adding: 40 + 2 = 42.
  EXPECT_EQ(status.AddMoney(2), 42u);
  EXPECT_EQ(status.GetMoney(), 42u);
}

// The camera maps world (x, y) straight to clip space; a point 15 below the
// origin has its head at the screen's centre (400, 300).
Mat4x4 FlatCamera() { return Mat4x4(); }

TEST(CharStatusTest, IconsGoAroundTheProjectedHead) {
  CharStatus status;
  status.dwCondition[0] = 1;
  status.dwCondition[5] = 1;
  status.byMarker = 6;
  StatusIconLayout layout;
  ASSERT_TRUE(status.LayoutIcons(FlatCamera(), Vec3D(0, -15, 0), &layout));
  // Two conditions and a marker give three quads. Condition 0 takes quad 0, condition 5 takes quad
  // 2 and the marker takes quad 11.
  ASSERT_EQ(layout.count, 3u);
  EXPECT_EQ(layout.order[0], 0);
  EXPECT_EQ(layout.order[1], 2);
  EXPECT_EQ(layout.order[2], 11);
  // Vertices 0 and 3 are opposite corners, so this quad is 16 x 16. It runs from (384, 316) to
  // (400, 332), just left of the head's x and below it in screen y.
  const BVtx3D* condition0 = &layout.vertices[0];
  EXPECT_FLOAT_EQ(condition0[0].m_vPos.x, 384);
  EXPECT_FLOAT_EQ(condition0[0].m_vPos.y, 316);
  EXPECT_FLOAT_EQ(condition0[3].m_vPos.x, 400);
  EXPECT_FLOAT_EQ(condition0[3].m_vPos.y, 332);
  EXPECT_FLOAT_EQ(condition0[0].m_vTex.x, 0.25f);
  // Quad k starts at vertex k * 4. The marker sits above the head at (392, 284), uses the texture
  // cell at (0.75, 0.5) and has alpha 0xC8.
  const BVtx3D* marker = &layout.vertices[11 * 4];
  EXPECT_FLOAT_EQ(marker[0].m_vPos.x, 392);
  EXPECT_FLOAT_EQ(marker[0].m_vPos.y, 284);
  EXPECT_FLOAT_EQ(marker[0].m_vTex.x, 0.75f);
  EXPECT_FLOAT_EQ(marker[0].m_vTex.y, 0.5f);
  EXPECT_EQ(marker[0].m_dwColor, 0xC8FFFFFFu);
}

TEST(CharStatusTest, NoIconsOffScreenBehindTheCameraOrWithoutAnything) {
  CharStatus status;
  StatusIconLayout layout;
  // With no condition and no marker there is nothing to lay out, so the call answers false.
  EXPECT_FALSE(status.LayoutIcons(FlatCamera(), Vec3D(0, -15, 0), &layout));
  status.byMarker = 1;
  ASSERT_TRUE(status.LayoutIcons(FlatCamera(), Vec3D(0, -15, 0), &layout));
  EXPECT_EQ(layout.count, 1u);  // only the marker
  // x = 30 exactly: (X + 1) * 400 = 30.
  EXPECT_FALSE(status.LayoutIcons(FlatCamera(), Vec3D(30.0f / 400 - 1, -15, 0), &layout));
  // y = 580 exactly: (1 - Y) * 300 = 580.
  EXPECT_FALSE(status.LayoutIcons(FlatCamera(), Vec3D(0, 1 - 580.0f / 300 - 15, 0), &layout));
  Mat4x4 behind;
  behind.m[3][3] = -1.0f;  // w < 0: the point is behind the eye
  EXPECT_FALSE(status.LayoutIcons(behind, Vec3D(0, -15, 0), &layout));
}

// A marker of 7 has no icon of its own. It produces no quads, and a later condition still fills
// its usual quad, 4 for condition 3.
TEST(CharStatusTest, AMarkerPastSixShowsNothingAndStaysInTheQuads) {
  CharStatus status;
  status.byMarker = 7;  // a seventh party member
  StatusIconLayout layout;
  EXPECT_FALSE(status.LayoutIcons(FlatCamera(), Vec3D(0, -15, 0), &layout));
  status.dwCondition[3] = 1;
  ASSERT_TRUE(status.LayoutIcons(FlatCamera(), Vec3D(0, -15, 0), &layout));
  ASSERT_EQ(layout.count, 1u);
  EXPECT_EQ(layout.order[0], 4);
}

}  // namespace
