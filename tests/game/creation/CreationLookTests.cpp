// The creation pages as the player sees them: framed panels, named values
// and look parts, the progress panel naming every step and showing the marks
// the page checks set, the offered magics with their icons, swatches the preview leaves
// in sight; and a refused creation that gives the list back clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

#include "CreationTestSupport.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "catalogue/ItemDic.h"
#include "login/CreationTables.h"

namespace {

int Brightest(u32 pixel) {
  return std::max({static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
                   static_cast<int>(pixel & 0xFF)});
}

class CreationLookTest : public CreationTest {
 protected:
  const Dwarf_W* Window(u32 id) { return Login()->GetInterface().Get_Wnd(id); }
  const Dwarf_T* Element(u32 id) { return Login()->GetInterface().Get_Deco(id); }
  // Light pixels (text) in the rectangle of a text element's first line.
  int TextPixels(const std::vector<u32>& frame, u32 element, int width = 60) {
    const Dwarf_T* e = Element(element);
    if (e == nullptr) return 0;
    const Dwarf_W* w = e->GetOwner();
    int n = 0;
    for (int y = 0; y < 14; ++y) {
      for (int x = 0; x < width; ++x) {
        n += Brightest(PixelAt(frame, w->GetLeft() + e->GetX() + x, w->GetTop() + e->GetY() + y)) > 0x60;
      }
    }
    return n;
  }
  // The page's panel: dark and even inside its border, below the title.
  void ExpectPanel(const std::vector<u32>& frame, u32 window) {
    const Dwarf_W* w = Window(window);
    ASSERT_NE(w, nullptr);
    const u32 inside = PixelAt(frame, w->GetLeft() + w->GetWidth() - 6, w->GetTop() + w->GetHeight() - 6);
    EXPECT_LT(Brightest(inside), 0x40) << "window " << window << std::hex << " shows " << inside;
  }
  void ExpectNamed(const std::vector<u32>& frame, std::initializer_list<u32> labels) {
    for (u32 label : labels) EXPECT_GT(TextPixels(frame, label), 10) << "label " << label;
  }
  // The states of the progress steps 901 to 906.
  std::array<u8, 6> Progress() {
    std::array<u8, 6> states{};
    for (u32 i = 0; i < states.size(); ++i) states[i] = StateOf(901 + i);
    return states;
  }
};

TEST_F(CreationLookTest, EveryPageIsFramedAndNamed) {
  WalkTo(CharCreation::kStateClass);
  // The archer: four offered magics, each with its own icon.
  ClickElement(3013);
  ClickElement(3102);
  ASSERT_EQ(State(), CharCreation::kStateMagic);
  std::vector<u32> page = Snapshot("look_4_magic");
  ExpectPanel(page, 114);
  ExpectPanel(page, 108);
  ExpectNamed(page, {9521, 9522, 9523, 9524, 9525, 9526});
  for (u32 slot = 4111; slot <= 4114; ++slot) {
    const Dwarf_T* e = Element(slot);
    ASSERT_NE(e->GetTex(), nullptr) << "magic " << e->Get_Magic() << " has no icon";
    const u32 centre = PixelAt(page, e->GetOwner()->GetLeft() + e->GetX() + 16, e->GetOwner()->GetTop() + e->GetY() + 16);
    EXPECT_FALSE(NearColour(centre, 0xFFFFFF, 8)) << "slot " << slot << " is a blank square";
  }
  ClickElement(4111);
  ClickElement(4112);
  ClickElement(4102);
  ASSERT_EQ(State(), CharCreation::kStateValues);
  page = Snapshot("look_5_values");
  ExpectPanel(page, 115);
  ExpectNamed(page, {9541, 9542, 9543, 9544, 9531, 9532, 9533, 9534});
  for (u32 plus : {5031u, 5032u, 5033u, 5034u}) ClickElement(plus);
  ClickElement(5102);
  ASSERT_EQ(State(), CharCreation::kStateProfile);
  for (const char* line : {"a", "b", "c", "d"}) TypeLine(line);
  ClickElement(6102);
  ASSERT_EQ(State(), CharCreation::kStateLook);
  // Let the preview stand and turn a little before the picture is taken.
  for (int i = 0; i < 10; ++i) RunFrame();
  page = Snapshot("look_7_look");
  ExpectPanel(page, 117);
  ExpectNamed(page, {7011, 7012, 7013, 7014, 7015, 9522});
  // Every swatch shows its colour: the preview stands clear of them.
  const auto palette = creation::Palette(1, 5, 1);
  for (int i = 1; i <= creation::kSwatchCount; ++i) {
    const Dwarf_T* swatch = Element(creation::SwatchElement(i));
    ASSERT_NE(swatch, nullptr);
    const u32 seen = PixelAt(page, swatch->GetOwner()->GetLeft() + swatch->GetX() + swatch->GetWidth() / 2,
                             swatch->GetOwner()->GetTop() + swatch->GetY() + swatch->GetHeight() / 2);
    EXPECT_TRUE(NearColour(seen, palette[static_cast<size_t>(i - 1)], 24))
        << "swatch " << i << std::hex << " shows " << seen << " for " << palette[static_cast<size_t>(i - 1)];
  }
  ClickElement(7102);
  page = Snapshot("look_8_summary");
  ExpectPanel(page, 118);
  ExpectNamed(page, {9551, 9552, 9553, 9554});
}

// The progress steps are set by the page checks alone (a refusal marks the
// page's own step and clears the next; the accepted name marks the gender's);
// going on or back leaves them as they stand.
TEST_F(CreationLookTest, TheProgressStepsChangeOnlyWhereAPageIsChecked) {
  StartCreation();
  using Steps = std::array<u8, 6>;
  constexpr u8 kOn = DecoState::kDisabled, kOff = DecoState::kNormal;
  const auto ok = [this] { ClickElement(L001_Login::kElemMessageButton); };
  struct Action {
    const char* what;
    std::function<void()> act;
    Steps steps;
  } const actions[] = {
      {"a name not allowed", [this] { TypeLine("bad name"); }, {kOn, kOff, kOff, kOff, kOff, kOff}},
      {"its message answered", ok, {kOn, kOff, kOff, kOff, kOff, kOff}},
      {"the name accepted", [this] { TypeLine("Bren"); }, {kOff, kOn, kOff, kOff, kOff, kOff}},
      {"no gender chosen", [this] { ClickElement(2102); }, {kOff, kOn, kOff, kOff, kOff, kOff}},
      {"its message answered", ok, {kOff, kOn, kOff, kOff, kOff, kOff}},
      {"the gender chosen", [this] { ClickElement(2002); ClickElement(2102); }, {kOff, kOn, kOff, kOff, kOff, kOff}},
      {"the class chosen", [this] { ClickElement(3012); ClickElement(3102); }, {kOff, kOn, kOff, kOff, kOff, kOff}},
      {"a pick left", [this] { ClickElement(4111); ClickElement(4102); }, {kOff, kOn, kOff, kOn, kOff, kOff}},
      {"its message answered", ok, {kOff, kOn, kOff, kOn, kOff, kOff}},
      {"the picks made", [this] { ClickElement(4113); ClickElement(4102); }, {kOff, kOn, kOff, kOn, kOff, kOff}},
      {"points left", [this] { ClickElement(5102); }, {kOff, kOn, kOff, kOn, kOn, kOff}},
      {"its message answered", ok, {kOff, kOn, kOff, kOn, kOn, kOff}},
      {"the points spent",
       [this] {
         for (u32 plus : {5031u, 5032u, 5033u, 5034u}) ClickElement(plus);
         ClickElement(5102);
       },
       {kOff, kOn, kOff, kOn, kOn, kOff}},
      {"back to the values", [this] { ClickElement(6101); }, {kOff, kOn, kOff, kOn, kOn, kOff}},
      {"back to the magic", [this] { ClickElement(5101); }, {kOff, kOn, kOff, kOn, kOn, kOff}},
      {"back to the class", [this] { ClickElement(4101); }, {kOff, kOn, kOff, kOn, kOn, kOff}},
      {"back to the gender", [this] { ClickElement(3101); }, {kOff, kOn, kOff, kOn, kOn, kOff}},
      {"back to the name", [this] { ClickElement(2101); }, {kOff, kOn, kOff, kOn, kOn, kOff}},
  };
  for (const Action& action : actions) {
    action.act();
    EXPECT_EQ(Progress(), action.steps) << "after " << action.what;
  }
  ASSERT_EQ(State(), CharCreation::kStateName);
  // The marked steps show their bar, the others none.
  const std::vector<u32> page = Snapshot("look_progress_after_the_checks");
  ExpectNamed(page, {9521, 9522, 9523, 9524, 9525, 9526});
  const Dwarf_W* progress = Window(108);
  ASSERT_NE(progress, nullptr);
  for (u32 step = 901; step <= 906; ++step) {
    const Dwarf_T* bar = Element(step);
    // Just right of the step's name, inside its bar.
    const u32 seen = PixelAt(page, progress->GetLeft() + bar->GetX() + 90, progress->GetTop() + bar->GetY() + 10);
    EXPECT_EQ(Brightest(seen) > 0x40, StateOf(step) == kOn) << "step " << step << std::hex << " shows " << seen;
  }
}

TEST_F(CreationLookTest, TheProfileLinesShowWhereToTypeBeforeAnythingIsTyped) {
  WalkTo(CharCreation::kStateProfile);
  const std::vector<u32> page = Snapshot("look_6_profile_empty");
  ExpectPanel(page, 116);
  for (u32 line = 6001; line <= 6004; ++line) {
    SCOPED_TRACE(line);
    const Dwarf_T* e = Element(line);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(ElementText(line), " ");
    const Dwarf_W* w = e->GetOwner();
    const int x = w->GetLeft() + e->GetX(), y = w->GetTop() + e->GetY();
    // Its field: lighter than the panel beside it, with a lit lower edge
    // along the line.
    const u32 beside = PixelAt(page, w->GetLeft() + w->GetWidth() - 20, y + 6);
    const u32 inside = PixelAt(page, x + 100, y + 6);
    EXPECT_GT(Brightest(inside), Brightest(beside) + 24) << std::hex << inside << " beside " << beside;
    int lit = 0;
    for (int dx = 0; dx < 200; ++dx) lit += Brightest(PixelAt(page, x + dx, y + 14)) > 0x80;
    EXPECT_GT(lit, 180) << "the field's lower edge";
  }
}

TEST_F(CreationLookTest, ARefusedCreationGivesTheCharacterListBackWithoutThePages) {
  // The name the walk types is taken; slot 2 stays empty.
  std::vector<peers::DemoCharacter> account = DemoAccount();
  ASSERT_EQ(account.size(), 2u);
  account[1].name = "Bren";
  WalkTo(CharCreation::kStateSummary, &account);
  ClickElement(8103);
  ASSERT_TRUE(RunUntil([this] { return Login()->GetState() == L001_Login::kStateMessage; }));
  ExpectMessage(L001_Login::kMsgCreateRefused);
  ClickElement(L001_Login::kElemMessageButton);
  EXPECT_EQ(Login()->GetState(), L001_Login::kStateList);
  EXPECT_TRUE(WindowOn(L001_Login::kWndList));
  for (u32 window : {108u, 109u, 111u, 112u, 113u, 114u, 115u, 116u, 117u, 118u}) {
    EXPECT_FALSE(WindowOn(window)) << window;
  }
  const std::vector<u32> list = Snapshot("look_refused_list");
  const Dwarf_W* progress = Window(108);
  // Where the progress panel stood, the backdrop shows again.
  EXPECT_GT(Brightest(PixelAt(list, progress->GetLeft() + progress->GetWidth() / 2,
                              progress->GetTop() + progress->GetHeight() / 2)),
            0x40);
}

}  // namespace

namespace {

// The shipped catalogue dresses the figure in whatever swatch the look page
// offers: the default look of each part (face, skin, trousers, hair) for
// swatches 1 to 8, and the mage classes' hat of each swatch's first-part value.
class CreationSwatchTest : public CreationTest {};

TEST_F(CreationSwatchTest, EverySwatchOfTheLookPageHasItsItemInTheCatalogue) {
  StartCreation();
  ASSERT_NE(Login(), nullptr);
  const ItemDic* items = Login()->GetItemDic();
  ASSERT_NE(items, nullptr);
  struct Part {
    int part;
    u16 item_type;
  } const parts[] = {{2, 3}, {3, 4}, {4, 6}, {5, 15}};
  for (int swatch = 1; swatch <= creation::kSwatchCount; ++swatch) {
    for (const Part& part : parts) {
      const ItemProto* look = items->FindProto(part.item_type, static_cast<u16>(swatch));
      ASSERT_NE(look, nullptr) << "part " << part.part << " swatch " << swatch;
      EXPECT_TRUE(look->IsImpType()) << "part " << part.part << " swatch " << swatch << " is no default look";
    }
    for (s32 klass : {3, 5}) {
      const u32 hat = creation::FirstPartValue(klass, swatch);
      EXPECT_NE(items->FindProto(0, static_cast<u16>(hat)), nullptr) << "class " << klass << " swatch " << swatch;
    }
  }
}

}  // namespace
