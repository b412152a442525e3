// The social windows as the player sees them, drawn on the real 3D device
// (OpenGL offscreen) from the demo data and saved under
// build/social-snapshots: the trader's dialogue, the Roc window with its
// entries and fare, and the party list with the members' HP windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "GlKernelTest.h"
#include "Interface.h"
#include "Msg.h"
#include "PsrIni.h"
#include "SvrD3D.h"
#include "UiDescWriters.h"
#include "UiTestSupport.h"
#include "panel/HelpPanel.h"
#include "panel/PartyPanel.h"
#include "panel/RocPanel.h"
#include "png_file.h"

namespace {

// Each frame is cleared to this colour before the interface renders, so backdrop pixels fail Light
// and the red gauge check.
constexpr u32 kSocialBackdrop = 0xFF203020;

class SocialSnapshotTest : public GlKernelTest {
 protected:
  // 800x600 is the size that DrawFrame's size check and CountIn's bounds and indexing assume.
  SocialSnapshotTest() : GlKernelTest(800, 600) {}
  // Runs before the kernel starts: it writes a scrambled font description with two identical
  // entries, and a config whose FontDesc points at that file.
  void BeforeStart() override {
    uidesc::FontEntry font;
    font.face = "NanumGothic";
    WriteBytesTo("Rc/Font/FontDesc.ini", uidesc::Scrambled(uidesc::FontDescIni({font, font})));
    WriteBytesTo("Varnoth.cfg", uidesc::Scrambled("[System]\r\nFontDesc = /Rc/Font/FontDesc.ini\r\n"));
    CopyDemoData({"Rc/Interface", "Rc/Locale"});
  }
  // If the base setup failed fatally, loading the layout and descriptions is skipped.
  void SetUp() override {
    GlKernelTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ui_.Create(&frame_, &host_, 0));
    ASSERT_TRUE(ui_.Load("/Rc/Interface/play.dwf"));
    ASSERT_TRUE(chDesc_.Load("/Rc/Locale/ChDesc0.ini"));
  }
  void TearDown() override {
    ui_.Destroy();
    GlKernelTest::TearDown();
  }
  // Draws one frame (begin scene, clear, render, then FinishFrame for the pixels), saves it as a
  // PNG under the snapshot directory and returns it for counting.
  std::vector<u32> DrawFrame(const std::string& name) {
    SvrD3D* d3d = SvrD3D::GetInst();
    d3d->BeginScene();
    d3d->Clear(kSocialBackdrop);
    ui_.Render();
    std::vector<u32> frame = FinishFrame();
    EXPECT_EQ(frame.size(), 800u * 600u);
    EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, name + ".png", 800, 600, frame));
    return frame;
  }
  // Shifts 16, 8 and 0 pick the red, green and blue bytes of a packed pixel; alpha is never
  // compared.
  static int Channel(u32 pixel, unsigned shift) { return static_cast<int>((pixel >> shift) & 0xFF); }
  // Each colour channel must lie within `tolerance`: against 0xFFD03030 with 40, red may range
  // from 168 to 248.
  static bool Near(u32 pixel, u32 colour, int tolerance) {
    for (unsigned shift : {16u, 8u, 0u}) {
      if (std::abs(Channel(pixel, shift) - Channel(colour, shift)) > tolerance) return false;
    }
    return true;
  }
  // Text: the small font's strokes are anti-aliased, so not fully white.
  static bool Light(u32 pixel) { return Channel(pixel, 16) > 140 && Channel(pixel, 8) > 140 && Channel(pixel, 0) > 140; }
  // Pixels of an element's box (width x height from its place) that `looks` accepts.
  template <typename Looks>
  int CountIn(const std::vector<u32>& frame, u32 id, int width, int height, Looks looks) const {
    const Dwarf_T* element = ui_.Get_Deco(id);
    if (element == nullptr || frame.size() != 800u * 600u) return -1;
    const int left = static_cast<int>(element->GetOwner()->GetLeft()) + element->GetX();
    const int top = static_cast<int>(element->GetOwner()->GetTop()) + element->GetY();
    int n = 0;
    for (int y = top; y < top + height && y < 600; ++y) {
      for (int x = left; x < left + width && x < 800; ++x) n += looks(frame[static_cast<size_t>(y) * 800 + x]) ? 1 : 0;
    }
    return n;
  }

  HostLog host_;
  Interface ui_;
  PsrIni chDesc_;
};

TEST_F(SocialSnapshotTest, TheDemoLayoutHoldsEveryIdThePanelsUse) {
  // Ids looked up one by one; the ranges below add the repeated ones.
  std::vector<u32> ids = {9727, 9728, 11045, RocPanel::kValue, 5103, 5865, 5868, 5116};
  const struct {
    u32 first, count, step;
  } kRanges[] = {{9701, 10, 1}, {11011, 6, 1}, {11031, 6, 1}, {5011, 6, 10}, {5012, 6, 10}, {5013, 6, 10},
                 {5015, 6, 10}, {511, 6, 1},   {521, 6, 1},   {531, 6, 1}};
  // Each range expands to `count` ids `step` apart: {5011, 6, 10} gives 5011, 5021 … 5061.
  for (const auto& range : kRanges) {
    for (u32 i = 0; i < range.count; ++i) ids.push_back(range.first + range.step * i);
  }
  for (u32 id : ids) EXPECT_NE(ui_.Get_Deco(id), nullptr) << id;
  for (u32 id : {HelpPanel::kWindow, RocPanel::kWindow, 5900u, 5901u, 510u, 520u, 530u, 540u, 550u, 560u}) {
    EXPECT_NE(ui_.Get_Wnd(id), nullptr) << id;
  }
  // The member windows stay hidden until there is a party.
  for (u32 id = 510; id <= 560; id += 10) EXPECT_FALSE(ui_.Get_Wnd(id)->IsActive()) << id;
}

TEST_F(SocialSnapshotTest, TheTradersDialogue) {
  HelpPanel help;
  _HelpPanelDesc desc;
  desc.pInterface = &ui_;
  ASSERT_TRUE(help.Create(&desc));
  const std::vector<u32> closed = DrawFrame("panel-dialogue-closed");
  Tolm::Msg msg;
  msg.m_dwWord[3] = 2;  // an object's event: the trader's hut
  msg.m_dwWord[4] = 1;
  msg.m_dwWord[5] = 1;
  help.Open(reinterpret_cast<uintptr_t>(&msg));
  const std::vector<u32> frame = DrawFrame("panel-trader-dialogue");
  // The trader's three text lines each need more than 60 light pixels, while the fifth line (9705)
  // must stay blank.
  for (u32 line = 9701; line <= 9703; ++line) EXPECT_GT(CountIn(frame, line, 300, 16, Light), 60) << line;
  EXPECT_EQ(CountIn(frame, 9705, 300, 16, Light), 0) << "three lines of text";
  EXPECT_EQ(CountIn(frame, 9710, 240, 18, Light), 0) << "four answers";
  // The frame drawn before Open has no text on the first line, so the text seen above comes from
  // Open.
  EXPECT_EQ(CountIn(closed, 9701, 300, 16, Light), 0);
  for (u32 button = 9706; button <= 9709; ++button) {
    EXPECT_GT(CountIn(frame, button, 240, 18, Light), 15) << button;
  }
  help.Close();
  const std::vector<u32> again = DrawFrame("panel-dialogue-closed-again");
  EXPECT_EQ(CountIn(again, 9701, 300, 16, Light), 0);
  help.Destroy();
}

TEST_F(SocialSnapshotTest, TheRocWindowWithItsEntries) {
  RocPanel roc;
  ASSERT_TRUE(roc.Create(&ui_));
  roc.AddEntry(1, 1, "Varn Village well");
  roc.AddEntry(1, 2, "Wolf Valley ford and the long road beyond it");
  roc.AddEntry(1, 3, "Old mill");
  // A current Roc (1) is set and a different listed Roc (2) is chosen, which gives the fare of 100
  // checked below.
  roc.SetCurrent(1);
  roc.Open(0);
  // Tab 1 is the tab for kind 1, where the three entries were added.
  roc.SelectTab(RocPanel::kFirstTab + 1);
  roc.SelectEntry(RocPanel::kFirstEntry + 1);
  const std::vector<u32> frame = DrawFrame("panel-roc");
  EXPECT_EQ(roc.RocValue(), 100u);
  // All three entries draw text, including the long second name after clipping; the fourth entry
  // stays blank.
  for (u32 i = 0; i < 3; ++i) EXPECT_GT(CountIn(frame, RocPanel::kFirstEntry + i, 172, 16, Light), 30) << i;
  EXPECT_EQ(CountIn(frame, RocPanel::kFirstEntry + 3, 172, 16, Light), 0);
  // The fare counts as yellow: red and green above 140, blue below 120.
  auto yellow = [](u32 p) { return Channel(p, 16) > 140 && Channel(p, 8) > 140 && Channel(p, 0) < 120; };
  EXPECT_GT(CountIn(frame, RocPanel::kValue, 40, 16, yellow), 10) << "the fare";
  roc.Destroy();
}

TEST_F(SocialSnapshotTest, ThePartyWithItsMembers) {
  PartyPanel party;
  _PartyPanelDesc desc;
  desc.pInterface = &ui_;
  desc.pChDesc = &chDesc_;
  ASSERT_TRUE(party.Create(&desc));
  party.Reset();
  // Window 5900 is made active here so that the party list it holds is rendered.
  ui_.Get_Wnd(5900)->Set_Active(1);
  const struct {
    u32 id;
    u8 level, cls;
    u16 hp, maxHp;
    const char* name;
  } kMembers[] = {{1, 12, 3, 100, 100, "Mira"}, {2, 9, 1, 50, 100, "Tobin"}, {3, 15, 5, 10, 100, "Sella"}};
  for (const auto& m : kMembers) {
    ASSERT_TRUE(party.AddMember(0, m.id, m.level, m.cls, 0, 0.0f, 0.0f, m.maxHp, m.hp, 10, 10, m.name, "Varn Village"));
  }
  const std::vector<u32> frame = DrawFrame("panel-party");
  auto red = [](u32 p) { return Near(p, 0xFFD03030, 40); };
  // Each member's gauge is as full as its HP.
  const int full = CountIn(frame, 521, 100, 10, red);
  const int half = CountIn(frame, 522, 100, 10, red);
  const int tenth = CountIn(frame, 523, 100, 10, red);
  EXPECT_GT(full, 900);
  EXPECT_NEAR(half, full / 2, 60);
  EXPECT_NEAR(tenth, full / 10, 40);
  // With three members the fourth member window is inactive, so its gauge box has no red.
  EXPECT_EQ(CountIn(frame, 524, 100, 10, red), 0) << "no fourth member window";
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_GT(CountIn(frame, 5011 + 10 * i, 100, 14, Light), 20) << "row " << i;
    EXPECT_GT(CountIn(frame, 511 + i, 100, 14, Light), 20) << "member window " << i;
  }
  party.Destroy();
}

}  // namespace
