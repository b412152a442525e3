// The magic book: the character's magics of the chosen element and circle
// in the order it learned them, then the locked places its class has there,
// never more than sixteen places; choosing a place selects its magic.
#include <gtest/gtest.h>

#include "Dwarf_T.h"
#include "MagicPanelsTestSupport.h"
#include "panel/MagicBookPanel.h"

namespace {

using namespace magic_test;

class MagicBookTest : public MagicPanelTest {
 protected:
  void SetUp() override {
    MagicPanelTest::SetUp();
    if (HasFatalFailure()) return;
    _MagicBookPanelDesc desc;
    desc.pInterface = &ui_;
    desc.pMagicDesc = &table_;
    desc.pMagicDic = &dic_;
    ASSERT_TRUE(book_.Create(&desc));
    Learn(kShade, 1);
    Learn(kStone, 1);
    Learn(kQuake, 1);
    Learn(kSpark, 2);
    Learn(kCalm, 1);
    Deco(3117)->Set_Text("past the book");
  }
  void TearDown() override {
    book_.Destroy();
    MagicPanelTest::TearDown();
  }
  // The magics of the sixteen places, 0 for a place without one.
  std::vector<u32> Magics() const {
    std::vector<u32> ids;
    for (u32 id = 3101; id <= 3116; ++id) ids.push_back(MagicAt(id));
    return ids;
  }
  u32 LockedPlaces() const {
    u32 n = 0;
    for (u32 id = 3101; id <= 3116; ++id) n += IsLocked(id) ? 1 : 0;
    return n;
  }
  // The first `magics.size()` places show them, the next `locked` are locked
  // and the rest are empty; the element past the book is untouched.
  void ExpectBook(const std::vector<u32>& magics, u32 locked, const std::string& what) const {
    std::vector<u32> expected = magics;
    expected.resize(16, 0);
    EXPECT_EQ(Magics(), expected) << what;
    EXPECT_EQ(LockedPlaces(), locked) << what;
    for (u32 i = 0; i < 16; ++i) {
      const u32 id = 3101 + i;
      if (i < magics.size()) {
        EXPECT_EQ(KindAt(id), DecoKind::kMagic) << what << " " << id;
      } else if (i < magics.size() + locked) {
        EXPECT_TRUE(IsLocked(id)) << what << " " << id;
      } else {
        EXPECT_EQ(KindAt(id), DecoKind::kImage) << what << " " << id;
        EXPECT_EQ(Deco(id)->GetColor(), 0x00FFFFFFu) << what << " " << id;
      }
    }
    EXPECT_STREQ(Deco(3117)->GetText(), "past the book") << what;
    EXPECT_EQ(KindAt(3117), DecoKind::kImage) << what;
  }

  MagicBookPanel book_;
};

TEST_F(MagicBookTest, EachBookAndCircleShowsItsMagicsInLearningOrderThenItsLockedPlaces) {
  const struct {
    u32 element, circle;
    std::vector<u32> magics;
    u32 locked;
  } kBooks[] = {
      {1, 1, {kStone, kSpark}, 3},  // MATERIAL_1 = 5
      {1, 2, {kQuake}, 0},          // no MATERIAL_2: no locked places
      {2, 1, {kCalm}, 1},           // the second book is SPIRIT: SPIRIT_1 = 2
      {3, 1, {}, 0},                // LIGHT: nothing learned, no places
      {4, 1, {kShade}, 15},         // DARK_1 = 40: the book ends at sixteen
      {4, 2, {}, 0},
      {0, 1, {}, 0},                // no such books
      {5, 1, {}, 0},
      {0x10001, 1, {}, 0},
      {1, 0x10001, {}, 0},          // nor such a circle
  };
  for (const auto& c : kBooks) {
    book_.SetElement(hero_.get(), c.element);
    book_.SetCircle(hero_.get(), c.circle);
    ExpectBook(c.magics, c.locked, std::to_string(c.element) + "/" + std::to_string(c.circle));
  }
  book_.SetElement(hero_.get(), 1);
  book_.SetCircle(hero_.get(), 1);
  EXPECT_STREQ(Deco(3102)->GetText(), "Spark two") << "the spark is known at level 2";
  EXPECT_EQ(Deco(3103)->GetTex(), Deco(3105)->GetTex());
}

TEST_F(MagicBookTest, OpeningShowsTheOwnCharactersBookForTheStoredChoice) {
  book_.SetElement(nullptr, 2);
  ExpectBook({}, 0, "no character");
  _PanelOpen context;
  context.pMyChar = hero_.get();
  book_.Open(reinterpret_cast<uintptr_t>(&context));
  EXPECT_EQ(book_.GetElement(), 2);
  EXPECT_EQ(book_.GetCircle(), 1);
  ExpectBook({kCalm}, 1, "opened");
  book_.Open(0);
  ExpectBook({}, 0, "opened without a context");
  book_.Open(reinterpret_cast<uintptr_t>(&context));
  book_.Reset();
  ExpectBook({}, 0, "reset");
}

TEST_F(MagicBookTest, AFullPageShowsItsFirstSixteenMagicsAndNoLock) {
  for (u32 i = 0; i < kHordeSize; ++i) Learn(kFirstHorde + kHordeSize - 1 - i, 1);
  book_.SetElement(hero_.get(), 4);
  book_.SetCircle(hero_.get(), 3);
  std::vector<u32> first16;
  for (u32 i = 0; i < 16; ++i) first16.push_back(kFirstHorde + kHordeSize - 1 - i);
  ExpectBook(first16, 0, "horde");
}

TEST_F(MagicBookTest, AClassWithoutBookPlacesSeesItsMagicsOnly) {
  hero_->GetStatus().byClass = 5;
  book_.SetElement(hero_.get(), 1);
  ExpectBook({kStone, kSpark}, 0, "class 5");
  EXPECT_EQ(book_.PlaceCount(*hero_, 1, 1), 0u);
  hero_->GetStatus().byClass = kClass;
  EXPECT_EQ(book_.PlaceCount(*hero_, 1, 1), 5u);
  EXPECT_EQ(book_.PlaceCount(*hero_, 4, 1), 40u);
}

TEST_F(MagicBookTest, ChoosingAPlaceSelectsItsMagicAndAnythingElseKeepsTheSelection) {
  book_.SetElement(hero_.get(), 1);
  book_.SetCircle(hero_.get(), 1);
  book_.SelectMagicAt(hero_.get(), 1);
  EXPECT_EQ(hero_->GetMagic().GetSelectedId(), kSpark);
  for (u32 index : {2u, 4u, 15u, 16u, 0xFFFFFFFFu}) {
    book_.SelectMagicAt(hero_.get(), index);  // locked, empty or past the book
    EXPECT_EQ(hero_->GetMagic().GetSelectedId(), kSpark) << index;
  }
  book_.SetCircle(hero_.get(), 2);
  book_.SelectMagicAt(hero_.get(), 0);
  EXPECT_EQ(hero_->GetMagic().GetSelectedId(), kQuake);
  for (u32 element : {0u, 5u}) {
    book_.SetElement(hero_.get(), element);
    book_.SelectMagicAt(hero_.get(), 0);
    EXPECT_EQ(hero_->GetMagic().GetSelectedId(), kQuake) << element;
  }
  book_.SelectMagicAt(nullptr, 0);
}

}  // namespace
