// The creation tables: base values, pictures, offered magic and palettes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "login/CreationTables.h"

namespace {

// Each row checks one class across four tables: base values, offered magic, number of picks and
// the man's picture; class 2 has no entry and is expected to give zero values, no magic, no picks
// and a null picture.
TEST(CreationTables, ClassesHaveTheirBaseValuesPicturesAndMagic) {
  struct Row {
    s32 klass;
    std::array<u8, 4> base;
    const char* man;
    std::vector<u32> magic;
    int picks;
  } const rows[] = {
      {1, {12, 6, 9, 6}, "/Rc/Interface/fighter-man.tga", {1, 2}, 1},
      {3, {3, 15, 6, 9}, "/Rc/Interface/mage-man.tga", {3, 5, 7}, 2},
      {5, {6, 12, 9, 6}, "/Rc/Interface/darkmage-man.tga", {9, 8, 5, 7}, 2},
      {8, {15, 3, 12, 3}, "/Rc/Interface/baba-man.tga", {1, 2}, 1},
      {2, {0, 0, 0, 0}, nullptr, {}, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(creation::BaseValues(row.klass), row.base) << row.klass;
    EXPECT_EQ(creation::OfferedMagic(row.klass), row.magic) << row.klass;
    EXPECT_EQ(creation::PicksOf(row.klass), row.picks) << row.klass;
    const char* picture = creation::ClassPicture(row.klass, 0);
    // A null picture is compared as an empty string, so the class 2 row matches without building a
    // string from a null pointer.
    EXPECT_EQ(picture == nullptr ? std::string() : picture, row.man == nullptr ? std::string() : row.man);
  }
  // Gender 1 selects the woman's picture; this is checked once, for class 5.
  EXPECT_STREQ(creation::ClassPicture(5, 1), "/Rc/Interface/darkmage-woman.tga");
}

TEST(CreationTables, SwatchesAreEightElementsSkipping7287) {
  // Swatch elements run from 7283 to 7291 with 7287 skipped: 7283 is swatch 1, 7288 swatch 5 and
  // 7291 swatch 8, while 7287 maps to 0.
  EXPECT_EQ(creation::SwatchIndex(7283), 1);
  EXPECT_EQ(creation::SwatchIndex(7287), 0);
  EXPECT_EQ(creation::SwatchIndex(7288), 5);
  EXPECT_EQ(creation::SwatchIndex(7291), 8);
  // SwatchElement and SwatchIndex undo each other for swatches 1 to 8; swatch 9 is out of range
  // and yields element 0.
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(creation::SwatchIndex(creation::SwatchElement(i)), i);
  EXPECT_EQ(creation::SwatchElement(9), 0u);
}

TEST(CreationTables, FirstTwoPartsHaveTheirFixedPalettes) {
  EXPECT_EQ(creation::Palette(1, 3, 0)[0], 0xFF1D2F87u);
  EXPECT_EQ(creation::Palette(1, 5, 1)[7], 0xFF303030u);
  // Class 8's first-part palette is all white, so its hat swatches choose nothing.
  for (u32 colour : creation::Palette(1, 8, 0)) EXPECT_EQ(colour, 0xFFFFFFFFu);
  EXPECT_EQ(creation::Palette(2, 1, 0)[1], 0xFFE26022u);
  EXPECT_EQ(creation::Palette(2, 8, 1)[1], 0xFFB90909u);
  const u32 values[] = {3, 4, 5, 7, 8, 10, 15, 16};
  for (int i = 1; i <= 8; ++i) {
    // Only class 3's first part carries values here, swatch i giving values[i - 1]; class 1 gives
    // 0 for every swatch.
    EXPECT_EQ(creation::FirstPartValue(3, i), values[i - 1]);
    EXPECT_EQ(creation::FirstPartValue(1, i), 0u);
  }
}

// A look's picture can differ by gender, not by class: the later parts'
// palettes are one for each part and gender, whatever the class.
TEST(CreationTables, LaterPartsOfferEightColoursOfTheirSetByGenderAloneWhateverTheClass) {
  // The nine colours any later-part swatch may take; each palette must use eight of them, all
  // different.
  const std::set<u32> allowed = {0xFFC9C726, 0xFFE26022, 0xFFB90909, 0xFF1D2F87, 0xFF007236,
                                 0xFFB22378, 0xFF818181, 0xFF8D4E1B, 0xFF00AEEF};
  for (int part = 3; part <= 5; ++part) {
    std::set<creation::SwatchColours> palettes;
    for (s32 gender : {0, 1}) {
      for (s32 klass : {1, 3, 5, 8}) {
        const auto colours = creation::Palette(part, klass, gender);
        EXPECT_EQ(colours, creation::LookPalette(part, gender)) << "part " << part << " class " << klass;
        const std::set<u32> distinct(colours.begin(), colours.end());
        EXPECT_EQ(distinct.size(), 8u);
        for (u32 c : colours) EXPECT_TRUE(allowed.count(c)) << std::hex << c;
      }
      palettes.insert(creation::LookPalette(part, gender));
    }
    // Two distinct palettes per part mean the two genders see the colours in their own order.
    EXPECT_EQ(palettes.size(), 2u) << "each gender its own order, part " << part;
  }
}

}  // namespace
