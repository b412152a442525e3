// A character made on the creation pages enters the demo world as it was
// made: the status window shows the values chosen on the values page, and
// the magic book the magics picked, as the demo server answered them.
// Frames saved as build/creation-snapshots/world_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CreationTestSupport.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "LoadingScr.h"
#include "character/EntChar.h"
#include "play/L003_Map.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"

namespace {

constexpr u32 kStatusWindow = 1000, kMagicBook = 3000;
constexpr u32 kFirstBookPlace = 3101;

int Brightest(u32 pixel) {
  return std::max({static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
                   static_cast<int>(pixel & 0xFF)});
}

class CreationWorldTest : public CreationTest {
 protected:
  void SetUp() override {
    CreationTest::SetUp();
    enterTheWorld_ = true;
  }
  L003_Map* Play() const { return frame_ != nullptr ? dynamic_cast<L003_Map*>(frame_->GetLogic()) : nullptr; }
  // In the world, its status and magic list arrived.
  bool Entered() const {
    const L003_Map* play = Play();
    EntChar* own = play != nullptr ? play->GetMyChar() : nullptr;
    return own != nullptr && !LoadingScr::GetInst()->IsRunning() && own->GetStatus().wLevel != 0 &&
           own->GetMagic().Count() != 0;
  }
  const Dwarf_T* PlayElement(u32 id) const { return Play()->GetInterface().Get_Deco(id); }
  std::string PlayText(u32 id) const {
    const Dwarf_T* element = PlayElement(id);
    return element != nullptr ? element->GetText() : "(no element)";
  }
  bool PlayWindowOn(u32 id) const {
    const Dwarf_W* window = Play()->GetInterface().Get_Wnd(id);
    return window != nullptr && window->IsActive();
  }
  void PressKey(int vk) {
    plat::win::InjectKey(vk, true);
    RunFrame();
    plat::win::InjectKey(vk, false);
    RunFrame();
  }
  void ClickPlay(u32 id) { ClickOn(PlayElement(id), id); }
  // Light pixels (drawn text) in the first line of a text element.
  int TextPixels(const std::vector<u32>& frame, u32 id) {
    const Dwarf_T* e = PlayElement(id);
    const Dwarf_W* w = e->GetOwner();
    int n = 0;
    for (int y = 0; y < 14; ++y) {
      for (int x = 0; x < 40; ++x) {
        n += Brightest(PixelAt(frame, w->GetLeft() + e->GetX() + x, w->GetTop() + e->GetY() + y)) > 0x80;
      }
    }
    return n;
  }
  // How many of the 784 inner pixels of the first book place, as drawn,
  // differ from those of the second (a locked place on every page the test
  // turns to).
  int FirstPlaceDiffers(const std::vector<u32>& frame) {
    const Dwarf_T* first = PlayElement(kFirstBookPlace);
    const Dwarf_T* second = PlayElement(kFirstBookPlace + 1);
    const Dwarf_W* w = first->GetOwner();
    int n = 0;
    for (int y = 2; y < first->GetHeight() - 2; ++y) {
      for (int x = 2; x < first->GetWidth() - 2; ++x) {
        const u32 a = PixelAt(frame, w->GetLeft() + first->GetX() + x, w->GetTop() + first->GetY() + y);
        const u32 b = PixelAt(frame, w->GetLeft() + second->GetX() + x, w->GetTop() + second->GetY() + y);
        n += !NearColour(a, b, 20);
      }
    }
    return n;
  }
};

TEST_F(CreationWorldTest, TheNewCharacterEntersWithTheValuesAndMagicsChosenOnThePages) {
  // A mage: strength 3 + 2, dexterity 6, intellect 15 + 1, vitality 9 + 1;
  // quake and ward picked of the three offered.
  WalkTo(CharCreation::kStateSummary);
  const std::vector<std::string> chosen = {ElementText(8005), ElementText(8006), ElementText(8007),
                                           ElementText(8008)};
  ASSERT_EQ(chosen, (std::vector<std::string>{"5", "6", "16", "10"}));
  ClickElement(8103);
  ASSERT_TRUE(RunUntil([this] { return Entered(); }, 30000)) << "the new character never stood in the world";

  // The server keeps what the request made and answered with it.
  const peers::DemoCharacter made = server_->characters().back();
  EXPECT_EQ(made.name, "Bren");
  EXPECT_EQ(made.attributes, (std::array<std::uint16_t, 4>{5, 6, 16, 10}));
  EXPECT_EQ(made.magics, (std::vector<std::uint8_t>{3, 7}));
  EntChar* own = Play()->GetMyChar();
  EXPECT_EQ(own->GetMagic().Count(), 2u);
  for (u32 magic : {3u, 7u}) EXPECT_TRUE(own->GetMagic().Has(magic)) << "magic " << magic;

  // The status window: strength, intellect, dexterity and vitality in its
  // order, the mage's class, level 1.
  PressKey('S');
  ASSERT_TRUE(RunUntil([this] { return PlayWindowOn(kStatusWindow); })) << "no status window";
  EXPECT_EQ(PlayText(1101), "Bren");
  EXPECT_EQ(PlayText(1102), "Mage");
  EXPECT_EQ(PlayText(1105), "1");
  const u32 order[] = {0, 2, 1, 3};  // the window's rows by the pages' values
  for (u32 row = 0; row < 4; ++row) EXPECT_EQ(PlayText(1121 + row), chosen[order[row]]) << "row " << row;
  const std::vector<u32> status = Snapshot("world_status");
  for (u32 row = 0; row < 4; ++row) EXPECT_GT(TextPixels(status, 1121 + row), 4) << "row " << row << " not drawn";
  PressKey('S');

  // The magic book: ward on the light book's first circle, quake on the
  // material book's second; the dark book's first circle, where the demo
  // account's fire bolt stands, is all locked places.
  PressKey('M');
  ASSERT_TRUE(RunUntil([this] { return PlayWindowOn(kMagicBook); })) << "no magic book";
  struct Page {
    const char* name;
    u32 element_tab, circle_tab;
    u32 magic;
  } const pages[] = {
      {"world_book_light_1", 3014, 3042, 7},
      {"world_book_material_2", 3012, 3043, 3},
      {"world_book_dark_1", 3015, 3042, 0},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    ClickPlay(page.element_tab);
    ClickPlay(page.circle_tab);
    EXPECT_EQ(PlayElement(kFirstBookPlace)->Get_Magic(), page.magic);
    // A known magic shows its icon (read in the background: a few frames),
    // not the locked picture of the place beside it.
    int differs = 0;
    if (page.magic != 0) {
      EXPECT_TRUE(RunUntil([&] { return (differs = FirstPlaceDiffers(Snapshot(page.name))) > 500; })) << differs;
    } else {
      // (The rain falls across both places.)
      EXPECT_LT(differs = FirstPlaceDiffers(Snapshot(page.name)), 300);
    }
  }
}

}  // namespace
