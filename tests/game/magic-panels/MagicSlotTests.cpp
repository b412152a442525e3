// The timed-magic slots 771-774 and the magic quick slots 911-916: magics
// shown once each in the first free slot, only magics the table describes,
// and slot numbers outside the panel's own refused.
#include <gtest/gtest.h>

#include "Dwarf_T.h"
#include "MagicPanelsTestSupport.h"
#include "panel/MagicSlotPanel.h"
#include "panel/QuickSlotPanel.h"

namespace {

using namespace magic_test;

// Each test gets a MagicSlotPanel created over the shared interface and magic table.
class TimedMagicSlotTest : public MagicPanelTest {
 protected:
  void SetUp() override {
    MagicPanelTest::SetUp();
    // After a failed base SetUp, ui_ and table_ cannot be relied on, so no panel is created.
    if (HasFatalFailure()) return;
    _MagicSlotPanelDesc desc;
    desc.pInterface = &ui_;
    desc.pMagicDesc = &table_;
    ASSERT_TRUE(slots_.Create(&desc));
  }
  // The magic ids in 771-774, in order. An empty slot reads 0 and a deleted element 0xFFFFFFFF.
  std::vector<u32> Shown() const {
    std::vector<u32> ids;
    for (u32 id = 771; id <= 774; ++id) ids.push_back(MagicAt(id));
    return ids;
  }

  MagicSlotPanel slots_;
};

TEST_F(TimedMagicSlotTest, EachMagicTakesTheFirstFreeSlotOnceAndAFifthFindsNone) {
  slots_.AddMagic(kCalm);
  slots_.AddMagic(kGlow);
  slots_.AddMagic(kCalm);  // shown already
  EXPECT_EQ(Shown(), (std::vector<u32>{kCalm, kGlow, 0, 0}));
  const Dwarf_T* first = Deco(771);
  EXPECT_EQ(first->GetKind(), DecoKind::kMagic);
  EXPECT_EQ(first->GetState(), DecoState::kOn);
  EXPECT_STREQ(first->GetText(), "");
  // Removing a magic turns its slot back into a plain image, which KindAt checks below.
  slots_.RemoveMagic(kCalm);
  EXPECT_EQ(Shown(), (std::vector<u32>{0, kGlow, 0, 0}));
  EXPECT_EQ(KindAt(771), DecoKind::kImage);
  // Shade fills the freed slot 771, and spark and stone take 773 and 774, so all four slots are
  // full when the quake comes.
  for (u32 id : {kShade, kSpark, kStone, kQuake}) slots_.AddMagic(id);
  EXPECT_EQ(Shown(), (std::vector<u32>{kShade, kGlow, kSpark, kStone})) << "the quake finds no slot";
  slots_.Reset();
  EXPECT_EQ(Shown(), (std::vector<u32>{0, 0, 0, 0}));
}

TEST_F(TimedMagicSlotTest, AMagicTheTableDoesNotDescribeTakesNoSlot) {
  // Ids 0, 8, 70000 and 0xFFFFFFFF have no section, and kNameless has a section with no name, so
  // none of them takes a slot.
  for (u32 id : {0u, kNameless, 8u, 70000u, 0xFFFFFFFFu}) slots_.AddMagic(id);
  EXPECT_EQ(Shown(), (std::vector<u32>{0, 0, 0, 0}));
  slots_.AddMagic(kGlow);
  EXPECT_EQ(Shown(), (std::vector<u32>{kGlow, 0, 0, 0}));
  slots_.RemoveMagic(0);  // empty slots are not "showing" magic 0
  EXPECT_EQ(Shown(), (std::vector<u32>{kGlow, 0, 0, 0}));

  // A panel with no pMagicDesc takes no slot either: 772 still reads 0 after the calm is added.
  MagicSlotPanel withoutTable;
  _MagicSlotPanelDesc desc;
  desc.pInterface = &ui_;
  ASSERT_TRUE(withoutTable.Create(&desc));
  withoutTable.AddMagic(kCalm);
  EXPECT_EQ(Shown(), (std::vector<u32>{kGlow, 0, 0, 0}));
}

TEST_F(TimedMagicSlotTest, SlotsTheLayoutLacksAreSkipped) {
  // With 771 and 773 deleted, the calm lands in 772 and the glow in 774, and the shade finds no
  // free slot.
  ui_.Get_Wnd(100)->Delete_Deco(771);
  ui_.Get_Wnd(100)->Delete_Deco(773);
  slots_.AddMagic(kCalm);
  slots_.AddMagic(kGlow);
  slots_.AddMagic(kShade);
  EXPECT_EQ(MagicAt(772), kCalm);
  EXPECT_EQ(MagicAt(774), kGlow);
  slots_.RemoveMagic(kGlow);
  // Reset walks past the deleted ids and still empties 772.
  slots_.Reset();
  EXPECT_EQ(MagicAt(772), 0u);
}

using QuickMagicSlotTest = MagicPanelTest;

// The panel keeps an id and a level for each of 911-916 only; level 1 shows the magic's
// NameDetail0.
TEST_F(QuickMagicSlotTest, SixSlotsKeepAMagicAndItsLevelAndOthersAreRefused) {
  QuickSlotPanel slots;
  slots.Create(&ui_);
  slots.SetMagicSlot(911, kSpark, &table_, 1);
  slots.SetMagicSlot(916, kShade, &table_, 3);
  EXPECT_EQ(slots.GetMagicSlot(911), kSpark);
  EXPECT_EQ(MagicAt(911), kSpark);
  EXPECT_EQ(KindAt(911), DecoKind::kMagic);
  EXPECT_STREQ(Deco(911)->GetText(), "Spark one");
  EXPECT_EQ(slots.GetMagicLevel(916), 3);
  EXPECT_EQ(MagicAt(916), kShade);
  // Emptied as the right button does it: id 0, no table.
  slots.SetMagicSlot(911, 0, nullptr, 0);
  EXPECT_EQ(slots.GetMagicSlot(911), 0u);
  EXPECT_EQ(MagicAt(911), 0u);
  EXPECT_EQ(KindAt(911), DecoKind::kImage);
  // These refused ids are item slot 811, the neighbours 910 and 917, a book image, and the
  // extremes 0 and 0xFFFFFFFF. Each call leaves the getters at 0.
  for (u32 element : {0u, 811u, 910u, 917u, 3101u, 0xFFFFFFFFu}) {
    slots.SetMagicSlot(element, kGlow, &table_, 1);
    EXPECT_EQ(slots.GetMagicSlot(element), 0u) << element;
    EXPECT_EQ(slots.GetMagicLevel(element), 0) << element;
  }
  EXPECT_EQ(MagicAt(3101), 0u);
  // Refused calls leave other slots alone, so 916 keeps the shade.
  EXPECT_EQ(MagicAt(916), kShade);
  // A magic the table does not describe is not shown.
  slots.SetMagicSlot(912, kNameless, &table_, 1);
  EXPECT_EQ(MagicAt(912), 0u);
  EXPECT_EQ(KindAt(912), DecoKind::kImage);
}

}  // namespace
