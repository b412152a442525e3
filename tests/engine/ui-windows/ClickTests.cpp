// Clicks as a person makes them: mouse input injected into the main frame,
// turned into messages by the platform, taken by the logic module's window
// and handed to the interface manager, which gives each to the topmost
// shown window under it. What the host hears, in order, is the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "Dwarf_T.h"
#include "Interface.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "UiTestSupport.h"
#include "platform/app/frame_window.h"
#include "platform/app/window.h"
#include "platform/gfx/recording.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/queue.h"

namespace {

using plat::win::Point;

// The logic module's part: its own window hands the mouse to the manager and
// keeps the presses no window took.
class ModuleWindow final : public plat::app::Window {
 public:
  ~ModuleWindow() override = default;
  Interface* ui = nullptr;
  int presses_not_taken = 0;

 protected:
  void OnLButtonDown(uint32_t flags, Point p) override {
    if (!ui->OnLButtonDown(flags, p)) ++presses_not_taken;
  }
  void OnLButtonDblClk(uint32_t flags, Point p) override {
    if (!ui->OnLButtonDblClk(flags, p)) ++presses_not_taken;
  }
  void OnLButtonUp(uint32_t flags, Point p) override { ui->OnLButtonUp(flags, p); }
  void OnRButtonDown(uint32_t flags, Point p) override { ui->OnRButtonDown(flags, p); }
  void OnRButtonDblClk(uint32_t flags, Point p) override { ui->OnRButtonDblClk(flags, p); }
};

const char* const kLayout = R"(order 0 1 2
window 10 titlebar=20 size=200,150 pos=100,100 title="Back"
  element button 11 pos=60,60 size=50,20 flags=1,0,0,0
window 20 titlebar=20 size=200,150 pos=150,150 title="Front"
  element button 21 pos=10,10 size=50,20 flags=1,0,0,0
  element itemslot 22 pos=100,40 size=32,32 flags=1,0,1,0
window 30 flags=5 titlebar=20 size=100,100 pos=500,400
)";

class ClickTest : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    ASSERT_TRUE(frame_.Create("Ostravel", 800, 600, false));
    ASSERT_TRUE(Kernel::Init(&frame_));
    module_.ui = &ui_;
    ASSERT_TRUE(module_.CreateChild(&frame_, plat::win::Rect{0, 0, 800, 600}, 1125));
    ui_.Create(&module_, &host_, 0);
    ui_.FromLayout(LayoutOf(kLayout));
    host_.TakeCalls();
  }
  void TearDown() override {
    ui_.Destroy();
    Kernel::Uninit();
    module_.Destroy();
    frame_.Destroy();
    KernelTestDir::TearDown();
  }

  void Pump() {
    plat::win::Message message;
    while (plat::win::PeekMessage(&message, true)) plat::win::Dispatch(message);
  }
  void Move(Point p) {
    plat::win::InjectMouseMove(frame_.Handle(), p);
    Pump();
  }
  void Button(Point p, int button, bool down, int clicks = 1) {
    plat::win::InjectMouseButton(frame_.Handle(), p, button, down, clicks);
    Pump();
  }
  void Click(Point p) {
    Move(p);
    Button(p, plat::win::vk::kLButton, true);
    Button(p, plat::win::vk::kLButton, false);
  }
  void DoubleClick(Point p) {
    Click(p);
    Button(p, plat::win::vk::kLButton, true, 2);
    Button(p, plat::win::vk::kLButton, false, 2);
  }
  // The frame's drawing, which also moves a dragged window to the cursor.
  void Frame() { ui_.Render(); }
  u32 TopId() const {
    const Dwarf_W* top = ui_.GetOrder().empty() ? nullptr : ui_.GetWindow(ui_.GetOrder().back());
    return top != nullptr ? top->Get_ID() : 0xFFFFFFFF;
  }
  Point At(u32 window) const { return Point{ui_.Get_Wnd(window)->GetLeft(), ui_.Get_Wnd(window)->GetTop()}; }

  plat::app::FrameWindow frame_;
  ModuleWindow module_;
  HostLog host_;
  Interface ui_;
};

TEST_F(ClickTest, EachClickGoesToTheTopmostShownWindowUnderIt) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> calls;
    u32 top;
    int not_taken;
    bool blocked;  // a left press a window took is marked for the module
  };
  const Point overlap{170, 170};  // buttons 11 and 21 both cover it
  const Case cases[] = {
      {"the top window of two takes the click", [&] { Click(overlap); },
       {"OnLBDn(1,21,2)", "OnLBUp(1,21,2)"}, 20, 0, true},
      {"a hidden window lets it through to the one below",
       [&] {
         ui_.Get_Wnd(20)->Set_Active(0);
         Click(overlap);
       },
       {"OnLBDn(1,11,2)", "OnLBUp(1,11,2)"}, 10, 0, true},
      {"a click on the lower window raises it above the other",
       [&] {
         Click(Point{105, 125});
         Click(overlap);
       },
       {"OnLBDn(1,11,2)", "OnLBUp(1,11,2)"}, 10, 0, true},
      {"a click outside every window is the module's own", [&] { Click(Point{700, 50}); }, {}, 30,
       1, false},
      {"a double click presses twice",
       [&] { DoubleClick(overlap); },
       {"OnLBDn(1,21,2)", "OnLBUp(1,21,2)", "OnLBDn(0,21,2)", "OnLBUp(0,21,2)"}, 20, 0, true},
      {"right button on an item slot",
       [&] {
         Move(Point{255, 195});
         Button(Point{255, 195}, plat::win::vk::kRButton, true);
         Button(Point{255, 195}, plat::win::vk::kRButton, false);
       },
       {"OnRBItemSlot(22)", "OnRBDn(0,22,10)"}, 30, 0, false},
      {"an inactive manager lets every click through",
       [&] {
         ui_.SetActive(false);
         Click(overlap);
       },
       {}, 30, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.SetActive(true);
    ui_.FromLayout(LayoutOf(kLayout));
    ui_.SetBlocked(false);
    module_.presses_not_taken = 0;
    host_.TakeCalls();
    c.act();
    EXPECT_EQ(host_.TakeCalls(), c.calls);
    EXPECT_EQ(TopId(), c.top);
    EXPECT_EQ(module_.presses_not_taken, c.not_taken);
    EXPECT_EQ(ui_.IsBlocked(), c.blocked);
  }
}

// The owner of a shown item deletes it without telling the slot: the slot
// then draws no icon, count or tip, answers no item, and a click on it still
// reaches the game, which finds the slot empty.
TEST_F(ClickTest, AnItemDeletedByItsOwnerLeavesItsSlotEmptyAndSafe) {
  RcTex icon;
  _RcTexDesc desc;
  desc.dwWidth = desc.dwHeight = 8;
  icon.Create(&desc);
  auto item = std::make_unique<FakeItem>();
  item->icon = &icon;
  item->stacks = true;
  item->count = 3;
  Dwarf_T* slot = ui_.Get_Deco(22);
  ASSERT_NE(slot, nullptr);
  slot->Set_Item(item.get());
  plat::gfx::Recording& recording = *plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev());
  auto iconBinds = [&] {
    size_t binds = 0;
    for (const plat::gfx::RecordedCall* call : recording.Of(plat::gfx::CallKind::kTexture)) {
      if (call->object == icon.Get_DDT()) ++binds;
    }
    return binds;
  };
  const Point middle{265, 205};
  Move(middle);
  recording.Clear();
  Frame();
  Frame();
  ASSERT_GT(iconBinds(), 0u) << "the slot shows the item while it lives";

  item.reset();
  recording.Clear();
  for (int frame = 0; frame < 3; ++frame) {
    Move(Point{middle.x + frame, middle.y});
    Frame();
    Frame();
  }
  EXPECT_EQ(iconBinds(), 0u);
  EXPECT_EQ(slot->Get_Item(), nullptr);
  host_.TakeCalls();
  Click(middle);
  const std::vector<std::string> calls = host_.TakeCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "OnLBItemSlot(22)"), calls.end());
  EXPECT_EQ(slot->Get_Item(), nullptr);
}

TEST_F(ClickTest, AWindowDragsByItsTitleBarAndStaysOnTheScreen) {
  Move(Point{160, 155});  // window 20's title bar, 10 and 5 into the window
  Button(Point{160, 155}, plat::win::vk::kLButton, true);
  ASSERT_TRUE(ui_.Get_Wnd(20)->IsDragging());
  struct Step {
    Point cursor;
    Point expected;
  };
  const Step steps[] = {
      {{300, 260}, {290, 255}},
      {{795, 300}, {599, 295}},  // the right edge holds it at 799 - width
      {{400, 3}, {390, 1}},      // above the top it stops at 1, not 0
      {{5, 100}, {0, 95}},       // the left edge holds it at 0
      {{300, 590}, {290, 449}},  // the bottom holds it at 599 - height
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.cursor.x) + "," + std::to_string(s.cursor.y));
    Move(s.cursor);
    Frame();
    EXPECT_EQ(At(20), s.expected);
  }
  Button(Point{300, 590}, plat::win::vk::kLButton, false);
  EXPECT_FALSE(ui_.Get_Wnd(20)->IsDragging());
  Move(Point{200, 200});
  Frame();
  EXPECT_EQ(At(20), (Point{290, 449}));
  EXPECT_EQ(host_.TakeCalls(), std::vector<std::string>{});

  // Below the title bar nothing drags; a window with flag 1 drags from
  // anywhere, and its flag 4 keeps no title bar from dragging it.
  Move(Point{350, 520});
  Button(Point{350, 520}, plat::win::vk::kLButton, true);
  EXPECT_FALSE(ui_.Get_Wnd(20)->IsDragging());
  Button(Point{350, 520}, plat::win::vk::kLButton, false);
  Move(Point{550, 450});
  Button(Point{550, 450}, plat::win::vk::kLButton, true);
  EXPECT_TRUE(ui_.Get_Wnd(30)->IsDragging());
  Move(Point{0, 300});  // leaving the screen ends the drag
  Frame();
  EXPECT_FALSE(ui_.Get_Wnd(30)->IsDragging());
  EXPECT_EQ(At(30), (Point{0, 250}));
}

// Window 630 is the chat window: dragging its top edge resizes it, and its
// chat lines follow its height.
TEST_F(ClickTest, TheChatWindowResizesByItsTopEdgeAndKeepsItsLines) {
  ui_.FromLayout(LayoutOf("window 630 titlebar=10 size=300,100 pos=10,480\n element image 639 size=300,100"));
  Dwarf_W& chat = *ui_.Get_Wnd(630);
  auto lines = [&] {
    std::vector<u32> ids;
    for (const auto& e : chat.GetDecos()) {
      if (e->Get_ID() >= 640) ids.push_back(e->Get_ID());
    }
    return ids;
  };
  Move(Point{20, 482});
  Button(Point{20, 482}, plat::win::vk::kLButton, true);
  Move(Point{20, 302});  // top 300
  Frame();
  EXPECT_EQ(At(630), (Point{10, 300}));
  EXPECT_EQ(chat.GetHeight(), 283);
  EXPECT_EQ(ui_.Get_Deco(639)->GetHeight(), 283);
  EXPECT_TRUE(chat.IsDragging());
  Move(Point{20, 52});  // top 50: held at 98 and the drag ends
  Frame();
  EXPECT_FALSE(chat.IsDragging());
  EXPECT_EQ(At(630), (Point{10, 98}));
  EXPECT_EQ(chat.GetHeight(), 485);
  const std::vector<u32> thirty = lines();
  ASSERT_EQ(thirty.size(), 30u);
  EXPECT_EQ(thirty.front(), 640u);
  EXPECT_EQ(thirty.back(), 669u);
  EXPECT_EQ(ui_.Get_Deco(641)->GetY(), 21);
  Button(Point{20, 52}, plat::win::vk::kLButton, false);

  // Taller than 40 lines: still the 40 lines 640 to 679, none beyond.
  chat.Set_Pos(0, 0, 300, 900);
  chat.OnLButtonUp(0, Point{1, 1});
  EXPECT_EQ(lines().size(), 40u);
  EXPECT_EQ(lines().back(), 679u);
  // Short again: the lines that no longer fit go.
  chat.Set_Pos(0, 0, 300, 69);
  chat.OnLButtonUp(0, Point{1, 1});
  EXPECT_EQ(lines(), (std::vector<u32>{640, 641, 642, 643}));
}

// Buttons follow the cursor: hover pictures, disabled buttons, edges.
TEST_F(ClickTest, ElementsHighlightUnderTheCursor) {
  ui_.FromLayout(LayoutOf("window 1 size=300,100 pos=0,0\n"
                          " element button 2 pos=10,10 size=20,20\n"
                          " element button 3 state=3 pos=40,10 size=20,20\n"
                          " element check 4 state=1 pos=70,10 size=20,20\n"
                          " element tooltip 5 pos=10,10 size=20,20\n"));
  struct Case {
    Point cursor;
    u8 button, disabled, check;
  };
  const Case cases[] = {
      {{15, 15}, DecoState::kOver, DecoState::kDisabled, DecoState::kOn},
      {{30, 30}, DecoState::kOver, DecoState::kDisabled, DecoState::kOn},  // the edge counts
      {{45, 15}, DecoState::kNormal, DecoState::kDisabled, DecoState::kOn},
      {{75, 15}, DecoState::kNormal, DecoState::kDisabled, DecoState::kOverOn},
      {{200, 80}, DecoState::kNormal, DecoState::kDisabled, DecoState::kOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cursor.x) + "," + std::to_string(c.cursor.y));
    Move(c.cursor);
    Frame();
    EXPECT_EQ(ui_.Get_Deco(2)->GetState(), c.button);
    EXPECT_EQ(ui_.Get_Deco(3)->GetState(), c.disabled);
    EXPECT_EQ(ui_.Get_Deco(4)->GetState(), c.check);
  }
}

}  // namespace
