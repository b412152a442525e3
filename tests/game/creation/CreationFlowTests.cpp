// A whole creation as a player makes it against the demo server: every page,
// its snapshot, the request's bytes, and the new character entering play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "CreationTestSupport.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "RcTex.h"
#include "character/EntChar.h"

namespace {

constexpr u32 kFlowBackground = 0x7F7F7F;

// How many pixels of the window's rectangle differ from the background.
int PagePixels(const std::vector<u32>& frame, int width, const Dwarf_W* window) {
  int n = 0;
  for (int y = window->GetTop(); y < window->GetTop() + window->GetHeight(); ++y) {
    for (int x = window->GetLeft(); x < window->GetLeft() + window->GetWidth(); ++x) {
      n += (frame[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] & 0xFFFFFF) !=
           kFlowBackground;
    }
  }
  return n;
}

using CreationFlowTest = CreationTest;

TEST_F(CreationFlowTest, AWholeCreationSendsTheRecordAndTheNewCharacterEntersPlay) {
  StartCreation();
  // Saves the page and checks that its window is drawn.
  const auto snap = [this](const char* name, u32 window) {
    const std::vector<u32> frame = Snapshot(name);
    ASSERT_FALSE(frame.empty());
    const Dwarf_W* page = Login()->GetInterface().Get_Wnd(window);
    ASSERT_NE(page, nullptr);
    EXPECT_GT(PagePixels(frame, SnapshotWidth(), page), page->GetWidth() * page->GetHeight() / 2) << name;
  };

  // Name: Latin and Hangul through the chat box.
  EXPECT_TRUE(WindowOn(111));
  EXPECT_FALSE(WindowOn(L001_Login::kWndList));
  Type("Bren\xed\x95\x9c");  // "Bren" and HAN
  EXPECT_EQ(ElementText(1002), "Bren\xc7\xd1");
  snap("1_name", 111);
  PressEnter();
  ASSERT_EQ(State(), CharCreation::kStateGender);
  EXPECT_EQ(ElementText(801), "Bren\xc7\xd1");
  for (u32 window : {112u, 108u, 109u}) EXPECT_TRUE(WindowOn(window)) << window;
  EXPECT_FALSE(WindowOn(111));

  // Gender: the two choices exclude each other.
  ClickElement(2001);
  ClickElement(2002);
  EXPECT_EQ(StateOf(2001), DecoState::kNormal);
  snap("2_gender", 112);
  ClickElement(2102);
  ASSERT_EQ(State(), CharCreation::kStateClass);
  EXPECT_EQ(ElementText(802), "Female");

  // Class: the picture follows the class and the gender.
  ClickElement(3012);
  const Dwarf_T* picture = Login()->GetInterface().Get_Deco(3091);
  ASSERT_NE(picture->GetTex(), nullptr);
  // The picture is read in the background: a few frames until it is there.
  EXPECT_TRUE(RunUntil([picture] { return picture->GetTex()->Get_DDT() != nullptr; }));
  const std::vector<u32> classPage = Snapshot("3_class");
  const Dwarf_W* classWindow = Login()->GetInterface().Get_Wnd(113);
  const int px = classWindow->GetLeft() + picture->GetX() + 4, py = classWindow->GetTop() + picture->GetY() + 4;
  EXPECT_TRUE(NearColour(PixelAt(classPage, px, py), 0x1D2F87, 24)) << std::hex << PixelAt(classPage, px, py);
  ClickElement(3102);
  ASSERT_EQ(State(), CharCreation::kStateMagic);
  EXPECT_EQ(ElementText(803), "Mage");
  EXPECT_EQ(NumberOf(4002), 2);

  // Magic: 3 and 7 of 3, 5, 7.
  ClickElement(4111);
  ClickElement(4113);
  EXPECT_EQ(NumberOf(4002), 0);
  snap("4_magic", 114);
  ClickElement(4102);
  ASSERT_EQ(State(), CharCreation::kStateValues);
  EXPECT_EQ(Record().picks, (std::array<u32, 3>{3, 7, 0}));

  // Values: the mage's base 3, 6, 15, 9 in 5021 to 5024, four points.
  EXPECT_EQ((std::array<s32, 4>{NumberOf(5021), NumberOf(5022), NumberOf(5023), NumberOf(5024)}),
            (std::array<s32, 4>{3, 6, 15, 9}));
  for (u32 plus : {5031u, 5031u, 5033u, 5034u}) ClickElement(plus);
  EXPECT_EQ(NumberOf(5025), 0);
  snap("5_values", 115);
  ClickElement(5102);
  ASSERT_EQ(State(), CharCreation::kStateProfile);
  EXPECT_EQ(ElementText(805), "5");

  // Profile: four lines, each ended with Enter.
  for (const char* line : {"a", "b", "c"}) TypeLine(line);
  Type("d");
  EXPECT_EQ(ElementText(6004), "d");
  snap("6_profile", 116);
  PressEnter();
  ClickElement(6102);
  ASSERT_EQ(State(), CharCreation::kStateLook);
  EXPECT_EQ(Record().profile, "a|b|c|d");
  const SlotCharacter* preview = Login()->GetSlot(2);
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview->GetCharacter(), nullptr);
  EXPECT_FLOAT_EQ(preview->GetCharacter()->GetPos().y, 2.67f);
  EXPECT_EQ(Record().look, (std::array<u32, 5>{3, 1, 1, 1, 1}));

  // Look: swatch 6 with part 1 on, then swatch 8 for part 3 alone.
  ClickElement(7289);
  EXPECT_EQ(Record().look[0], 10u);
  ClickElement(7011);
  ClickElement(7013);
  ClickElement(7291);
  EXPECT_EQ(Record().look, (std::array<u32, 5>{10, 1, 8, 1, 1}));
  snap("7_look", 117);
  ClickElement(7102);
  ASSERT_EQ(State(), CharCreation::kStateSummary);
  EXPECT_EQ(ElementText(8001), "Bren\xc7\xd1");
  EXPECT_EQ(ElementText(8002), "Female");
  EXPECT_EQ(ElementText(8003), "Mage");
  EXPECT_EQ(ElementText(8006), "6");
  EXPECT_FLOAT_EQ(preview->GetCharacter()->GetPos().x, 9.6f);
  snap("8_summary", 118);

  ClickElement(8103);
  // The server may already have answered (and closed the message): its text stays.
  EXPECT_EQ(ElementText(L001_Login::kElemMessageText), SysMsg(26));
  EXPECT_FALSE(WindowOn(118));
  ASSERT_TRUE(RunUntil([this] { return CurrentLogic() == 3; }));
  const std::vector<std::uint16_t> requests = server_->requests();
  const auto create = std::find(requests.begin(), requests.end(), 0x0103);
  ASSERT_NE(create, requests.end());
  const peers::Bytes sent = server_->request_fields()[static_cast<size_t>(create - requests.begin())];
  const peers::Bytes expected = {10, 0,  // look part 1
                          2, 3, 7,  // the picks
                          2, 0, 1, 1,  // points spent on 5021, 5022, 5023, 5024
                          2, 3,  // gender + 1, class
                          1, 8, 1, 1,  // look parts 2 to 5
                          'B', 'r', 'e', 'n', 0xC7, 0xD1, 0, 'a', '|', 'b', '|', 'c', '|', 'd', 0};
  EXPECT_EQ(sent, expected);
  // The server lists the new character and the client entered play with it.
  const auto account = server_->characters();
  ASSERT_EQ(account.size(), 3u);
  EXPECT_EQ(account.back().name, "Bren\xc7\xd1");
  EXPECT_NE(std::find(create, requests.end(), 0x0102), requests.end()) << "no select after the creation";
}

}  // namespace
