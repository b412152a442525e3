// The Roc panel: which tab a kind of Roc goes to, refusals that leave the
// current Roc alone, names cut to the entry's size without breaking a
// double-byte character, the tabs and entries shown, and the fare table.
#include <gtest/gtest.h>

#include <string>

#include "SocialPanelsTestSupport.h"

namespace {

constexpr u32 kTab = RocPanel::kFirstTab;
constexpr u32 kEntry = RocPanel::kFirstEntry;
constexpr u32 kNoId = RocPanel::kNoId;

std::string Hangul(int characters) {
  std::string text;
  for (int i = 0; i < characters; ++i) text += "\xB0\xA1";
  return text;
}

using RocPanelTest = SocialPanelTest;

TEST_F(RocPanelTest, EachKindHasItsTabAndOtherKindsAreNotListedButBecomeCurrent) {
  const struct {
    u32 kind, tab;
  } kKinds[] = {{3, 0}, {1, 1}, {6, 2}};
  u32 id = 10;
  for (const auto& k : kKinds) {
    EXPECT_EQ(roc_.AddEntry(k.kind, id, "Place"), 1u) << k.kind;
    EXPECT_EQ(RocPanel::TabOfKind(k.kind), k.tab);
    EXPECT_EQ(roc_.GetEntryName(k.tab, 0), "Place");
    EXPECT_EQ(roc_.GetCurrent(), id) << "the Roc added last is the current one";
    ++id;
  }
  u32 other = 90;
  for (u32 kind : {0u, 2u, 4u, 5u, 7u, 0xFFFFFFFFu}) {
    EXPECT_EQ(roc_.AddEntry(kind, other, "Nowhere"), 1u) << kind;
    EXPECT_EQ(roc_.GetCurrent(), other) << kind;
    ++other;
  }
  for (u32 tab = 0; tab < 3; ++tab) EXPECT_EQ(roc_.GetEntryName(tab, 1), "") << tab;
}

TEST_F(RocPanelTest, ASeventhEntryOrAnIdAlreadyListedIsRefusedYetBecomesTheCurrentRoc) {
  for (u32 id = 1; id <= RocPanel::kEntries; ++id) EXPECT_EQ(roc_.AddEntry(1, id, "R"), 1u) << id;
  EXPECT_EQ(roc_.GetCurrent(), 6u);
  EXPECT_EQ(roc_.AddEntry(1, 7, "Seventh"), 0u);
  EXPECT_EQ(roc_.GetCurrent(), 7u);
  EXPECT_EQ(roc_.AddEntry(3, 20, "Elsewhere"), 1u);
  EXPECT_EQ(roc_.AddEntry(3, 20, "Again"), 0u);
  EXPECT_EQ(roc_.GetCurrent(), 20u);
  // An already registered Roc is where the player stands again: its fare is 0.
  EXPECT_EQ(roc_.AddEntry(1, 2, "Again"), 0u);
  EXPECT_EQ(roc_.GetCurrent(), 2u);
  roc_.Open(0);
  roc_.SelectTab(kTab + 1);
  roc_.SelectEntry(kEntry + 1);
  EXPECT_EQ(roc_.GetChosenId(), 2u);
  EXPECT_EQ(roc_.RocValue(), 0u);
  EXPECT_EQ(roc_.GetEntryName(0, 0), "Elsewhere");
  EXPECT_EQ(roc_.GetEntryName(0, 1), "");
  // The same id under another kind is another entry.
  EXPECT_EQ(roc_.AddEntry(6, 20, "Twin"), 1u);
}

TEST_F(RocPanelTest, LongNamesAreCutToTheEntryWithoutSplittingACharacter) {
  const std::string longAscii(300, 'x');
  const struct {
    std::string name;
    std::string kept;
  } kCases[] = {
      {longAscii, std::string(RocPanel::kNameBytes, 'x')},
      {Hangul(10), Hangul(9)},            // 20 bytes: the tenth character does not fit
      {"A" + Hangul(10), "A" + Hangul(9)},  // 19 bytes exactly
      {"AB" + Hangul(10), "AB" + Hangul(8)},
      {"Stone\xB0", "Stone\xB0"},  // a lone lead byte at the end is one byte
      {"", ""},
  };
  u32 id = 1;
  for (const auto& c : kCases) {
    EXPECT_EQ(RocPanel::ClipName(c.name.c_str()), c.kept) << c.name.size();
    EXPECT_LE(RocPanel::ClipName(c.name.c_str()).size(), RocPanel::kNameBytes);
    roc_.Create(&ui_);
    ASSERT_EQ(roc_.AddEntry(3, id++, c.name.c_str()), 1u);
    roc_.Open(0);
    EXPECT_EQ(Text(kEntry), c.kept);
  }
  EXPECT_EQ(RocPanel::ClipName(nullptr), "");
  // A Roc without a description still takes its place.
  roc_.Create(&ui_);
  EXPECT_EQ(roc_.AddEntry(3, 5, nullptr), 1u);
  roc_.Open(0);
  roc_.SelectEntry(kEntry);
  EXPECT_EQ(roc_.GetChosenId(), 5u);
}

TEST_F(RocPanelTest, OpeningShowsTheFirstTabAndTabsShowTheirEntries) {
  roc_.AddEntry(3, 31, "Harbour");
  roc_.AddEntry(3, 32, "Mill");
  roc_.AddEntry(6, 61, "Deep cave");
  roc_.Open(0);
  EXPECT_TRUE(Active(RocPanel::kWindow));
  EXPECT_EQ(State(kTab), 1);
  EXPECT_EQ(State(kTab + 1), 0);
  EXPECT_EQ(State(kEntry), 1);
  EXPECT_EQ(State(kEntry + 1), 0);
  EXPECT_EQ(Text(kEntry), "Harbour");
  EXPECT_EQ(Text(kEntry + 1), "Mill");
  EXPECT_EQ(Text(kEntry + 2), "");
  EXPECT_EQ(roc_.GetChosenId(), 31u);

  roc_.SelectTab(kTab + 1);  // no Rocs of this kind
  EXPECT_EQ(roc_.GetTab(), 1u);
  for (u32 i = 0; i < RocPanel::kEntries; ++i) {
    EXPECT_EQ(Text(kEntry + i), "") << i;
    EXPECT_EQ(State(kEntry + i), 0) << i;
  }
  roc_.SelectEntry(kEntry);  // an unused entry cannot be chosen
  EXPECT_EQ(roc_.GetEntry(), 0u);
  EXPECT_EQ(roc_.GetChosenId(), kNoId);

  roc_.SelectTab(kTab + 2);
  EXPECT_EQ(Text(kEntry), "Deep cave");
  for (u32 outside : {kTab - 1, kTab + 3, 0u, 0xFFFFFFFFu}) roc_.SelectTab(outside);
  EXPECT_EQ(roc_.GetTab(), 2u);
  roc_.SelectTab(kTab);
  roc_.SelectEntry(kEntry + 1);
  EXPECT_EQ(roc_.GetChosenId(), 32u);
  for (u32 outside : {kEntry - 1, kEntry + 6, 0u}) roc_.SelectEntry(outside);
  EXPECT_EQ(roc_.GetEntry(), 1u);
}

TEST_F(RocPanelTest, TheFareDependsOnTheChosenEntryAndTheCurrentRoc) {
  const struct {
    bool chooseListed;  // the chosen entry holds a Roc (else it is unused)
    u32 current;        // 0: none
    u32 fare;
  } kCases[] = {
      {true, 41, 0},     // the chosen Roc is where the player is
      {true, 42, 100},   // another Roc, a current one set
      {false, 42, 200},  // an unused entry, a current one set
      {true, 0, 200},    // no current Roc
      {false, 0, 100},
  };
  for (const auto& c : kCases) {
    roc_.Create(&ui_);
    if (c.chooseListed) roc_.AddEntry(3, 41, "Harbour");
    roc_.SetCurrent(c.current);
    roc_.Open(0);
    EXPECT_EQ(roc_.RocValue(), c.fare) << c.chooseListed << " " << c.current;
    if (c.chooseListed) {
      EXPECT_EQ(Text(RocPanel::kValue), std::to_string(c.fare));
    }
  }
}

}  // namespace
