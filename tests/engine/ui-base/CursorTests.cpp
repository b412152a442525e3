// The cursor server: its images and hot spots, the selection by number, and
// the drag payload with its icon and its ownership.
#include <gtest/gtest.h>

#include "Cursor.h"
#include "Kernel.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "UiTestSupport.h"
#include "gl_test_support.h"
#include "platform/win/input.h"

namespace {

using ui_test::Box;
using ui_test::FindColour;

constexpr uint32_t kShapeColour = 0xFF00FF00;  // every test cursor is green
constexpr uint32_t kIconColour = 0xFF3050F0;

// Stands in for the item entity: the cursor only passes its pointer to the
// hooks, which cast it back.
struct FakeItem {
  std::string icon;
  int* deletions = nullptr;
};
EntItem* AsItem(FakeItem* item) { return reinterpret_cast<EntItem*>(item); }
FakeItem* AsFake(const EntItem* item) { return reinterpret_cast<FakeItem*>(const_cast<EntItem*>(item)); }

struct FakeTool {
  RcTex* texture = nullptr;
  Vec2D origin;
};
Dwarf_T* AsTool(FakeTool* tool) { return reinterpret_cast<Dwarf_T*>(tool); }

class CursorTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    CursorPayloadAccess access;
    access.ItemIconName = [](const EntItem* item) { return AsFake(item)->icon; };
    access.DeleteItem = [](EntItem* item) { ++*AsFake(item)->deletions; };
    access.ToolTexture = [](const Dwarf_T* tool) {
      return reinterpret_cast<const FakeTool*>(tool)->texture;
    };
    access.ToolTexOrigin = [](const Dwarf_T* tool) { return reinterpret_cast<const FakeTool*>(tool)->origin; };
    Cursor::SetPayloadAccess(access);
  }
  void TearDown() override {
    UiTest::TearDown();
    Cursor::SetPayloadAccess(CursorPayloadAccess());
  }
  void StartWithIcon(bool full_screen = false) {
    ui_test::WriteBytes("/Rc/Icon/Item.tga", imagewrite::Tga(imagewrite::Solid(64, 48, kIconColour)));
    Start(full_screen);
    cursor_ = Cursor::GetInst();
  }
  void MoveMouse(int x, int y) { plat::win::InjectMouseMove(frame_.Handle(), plat::win::Point{x, y}); }

  Cursor* cursor_ = nullptr;
};

TEST_F(CursorTest, LoadsEveryDescribedImageAndSelectsTheFirst) {
  StartWithIcon();
  ASSERT_EQ(cursor_->GetImageCount(), 8u);
  EXPECT_EQ(cursor_->GetCursorMode(), 0);
  for (u32 n = 0; n < 8; ++n) {
    int want_x = 0, want_y = 0;
    uidesc::HotSpotOf(static_cast<uidesc::Shape>(n), &want_x, &want_y);
    u16 x = 0, y = 0;
    ASSERT_TRUE(cursor_->GetHotSpot(n, &x, &y));
    EXPECT_EQ(x, want_x) << n;
    EXPECT_EQ(y, want_y) << n;
  }
  EXPECT_NE(std::find(LogLines().begin(), LogLines().end(), "[Cursor] created."), LogLines().end());
}

TEST_F(CursorTest, ChangeByNumberLastsOneFrameAndOutOfRangeIsRefused) {
  StartWithIcon();
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  const struct {
    u32 n;
    bool taken;
    s16 shown;
  } cases[] = {{2, true, 2}, {7, true, 7}, {8, false, 0}, {100, false, 0}, {0xFFFFFFFFu, false, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(cursor_->ChangeCursor(c.n), c.taken) << c.n;
    EXPECT_EQ(cursor_->GetCursorMode(), c.shown) << c.n;
    cursor_->CheckCursor();
    EXPECT_EQ(cursor_->GetCursorMode(), 0) << "the selection lasts one frame";
    const plat::gfx::CursorState state = device->GetCursorState();
    ASSERT_TRUE(state.has_image);
    EXPECT_TRUE(state.visible);
    u16 hot_x = 0, hot_y = 0;
    cursor_->GetHotSpot(static_cast<u32>(c.shown), &hot_x, &hot_y);
    EXPECT_EQ(state.hot_x, hot_x) << c.n;
    EXPECT_EQ(state.hot_y, hot_y) << c.n;
    // The image shown is the shape's picture.
    const imagewrite::Bitmap want = uidesc::CursorPicture(static_cast<uidesc::Shape>(c.shown), kShapeColour);
    ASSERT_EQ(state.argb.size(), want.argb.size());
    EXPECT_EQ(state.argb, want.argb) << c.n;
  }
}

TEST_F(CursorTest, FewerImagesThanCallersAskForAreSafe) {
  Start();
  ui_test::WriteCursors(3);  // a description of three in place of the eight
  cursor_ = Cursor::GetInst();
  cursor_->Destroy();
  char name[] = "/Rc/Cursor/CursorDesc.ini";
  ASSERT_TRUE(cursor_->Create(name));
  ASSERT_EQ(cursor_->GetImageCount(), 3u);
  for (u32 n = 3; n < 8; ++n) {
    EXPECT_FALSE(cursor_->ChangeCursor(n));
    cursor_->CheckCursor();
  }
  EXPECT_TRUE(cursor_->ChangeCursor(2));
  EXPECT_FALSE(cursor_->GetHotSpot(3, nullptr, nullptr));
}

TEST_F(CursorTest, AMissingDescriptionIsCritical) {
  StartWithIcon();
  cursor_->Destroy();
  char name[] = "/Rc/Cursor/Nowhere.ini";
  EXPECT_FALSE(cursor_->Create(name));
  EXPECT_EQ(ErrLines().back(), "cannot find cursor description file : /Rc/Cursor/Nowhere.ini");
  EXPECT_TRUE(DrainQuit());
}

TEST_F(CursorTest, TheHardwareCursorFollowsTheMouseWithItsHotSpotOnThePoint) {
  StartWithIcon();
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  MoveMouse(300, 200);
  ASSERT_TRUE(cursor_->ChangeCursor(3));  // the cross, hot spot at its centre
  cursor_->CheckCursor();
  cursor_->Render(0.0f);
  const plat::gfx::CursorState state = device->GetCursorState();
  const plat::win::Point screen = plat::win::ClientToScreen(frame_.Handle(), plat::win::Point{300, 200});
  EXPECT_EQ(state.x, screen.x);
  EXPECT_EQ(state.y, screen.y);
  EXPECT_EQ(state.hot_x, 15u);
  EXPECT_EQ(state.hot_y, 15u);

  // The picture a person sees: the image placed with its hot spot on the point.
  BeginFrame();
  EndFrame();
  std::vector<uint32_t> frame = ReadFrame();
  for (uint32_t y = 0; y < state.height; ++y) {
    for (uint32_t x = 0; x < state.width; ++x) {
      const uint32_t argb = state.argb[y * state.width + x];
      if ((argb >> 24) != 0) frame[(200 - state.hot_y + y) * 800 + (300 - state.hot_x + x)] = argb;
    }
  }
  Snapshot("cursor-cross", frame);
  EXPECT_TRUE(gfx_test::Near(At(frame, 300, 200), gfx_test::ToRgb(kShapeColour)))
      << "the cross's centre lies on the mouse point";
}

TEST_F(CursorTest, AnItemIconIsDrawnUnderThePointer) {
  StartWithIcon();
  int deletions = 0;
  FakeItem item{"/Rc/Icon/Item.tga", &deletions};
  ASSERT_TRUE(cursor_->SetItem(AsItem(&item)));
  ASSERT_NE(cursor_->GetIconTex(), nullptr);
  const struct {
    int px, py;
    float left, top, right, bottom;
  } cases[] = {{20, 300, 0, 276, 64, 324}, {400, 300, 368, 276, 432, 324}, {33, 24, 33 - 32, 0, 33 + 32, 48}};
  for (const auto& c : cases) {
    MoveMouse(c.px, c.py);
    BeginFrame();
    cursor_->Render_Image();
    EndFrame();
    const BVtx3D* quad = cursor_->GetIconQuad();
    EXPECT_FLOAT_EQ(quad[0].m_vPos.x, c.left) << c.px;
    EXPECT_FLOAT_EQ(quad[0].m_vPos.y, c.top) << c.py;
    EXPECT_FLOAT_EQ(quad[3].m_vPos.x, c.right) << c.px;
    EXPECT_FLOAT_EQ(quad[3].m_vPos.y, c.bottom) << c.py;
    const std::vector<uint32_t> frame = ReadFrame();
    if (c.px == 400) Snapshot("cursor-item-icon", frame);
    const Box icon = FindColour(frame, kIconColour, 24);
    ASSERT_FALSE(icon.Empty());
    EXPECT_NEAR(icon.left, c.left, 1);
    EXPECT_NEAR(icon.right, c.right - 1, 1);
    EXPECT_NEAR(icon.top, c.top, 1);
    EXPECT_NEAR(icon.bottom, c.bottom - 1, 1);
  }
  EXPECT_EQ(cursor_->GetItem(), AsItem(&item));
  cursor_->Clear();  // handed back: never deleted by the cursor
  EXPECT_EQ(cursor_->GetItem(), nullptr);
  Kernel::Uninit();
  EXPECT_EQ(deletions, 0);
}

// Windowed a pointer at x 0 is outside the client area; full screen it is inside.
class CursorEdge : public CursorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CursorEdge, APointerOnTheLeftEdgeDrawsNoIconWindowedButDoesFullScreen) {
  const bool full_screen = GetParam();
  StartWithIcon(full_screen);
  FakeItem item{"/Rc/Icon/Item.tga", nullptr};
  ASSERT_TRUE(cursor_->SetItem(AsItem(&item)));
  MoveMouse(0, 300);
  BeginFrame();
  cursor_->Render_Image();
  EndFrame();
  EXPECT_EQ(FindColour(ReadFrame(), kIconColour, 24).Empty(), !full_screen);
  cursor_->Clear();
}

INSTANTIATE_TEST_SUITE_P(Modes, CursorEdge, ::testing::Values(false, true));

TEST_F(CursorTest, ThePayloadRules) {
  StartWithIcon();
  int deletions = 0;
  FakeItem first{"None", &deletions};
  FakeItem second{"", &deletions};
  FakeTool tool;
  tool.texture = nullptr;

  // An item with no icon is carried without one and draws nothing.
  ASSERT_TRUE(cursor_->SetItem(AsItem(&first)));
  EXPECT_EQ(cursor_->GetIconTex(), nullptr);
  BeginFrame();
  cursor_->Render_Image();
  EndFrame();
  EXPECT_TRUE(FindColour(ReadFrame(), kIconColour, 24).Empty());
  // A second item is refused and stays the caller's; the first stays.
  EXPECT_FALSE(cursor_->SetItem(AsItem(&second)));
  EXPECT_EQ(cursor_->GetItem(), AsItem(&first));
  // An element cannot replace a dragged item.
  cursor_->SetTool(AsTool(&tool));
  EXPECT_EQ(cursor_->GetTool(), nullptr);
  cursor_->Clear();
  // An item replaces a dragged element.
  cursor_->SetTool(AsTool(&tool));
  EXPECT_EQ(cursor_->GetTool(), AsTool(&tool));
  ASSERT_TRUE(cursor_->SetItem(AsItem(&second)));
  EXPECT_EQ(cursor_->GetTool(), nullptr);
  EXPECT_EQ(cursor_->GetItem(), AsItem(&second));
  // Shutting down with an item attached deletes it, once; nothing else was deleted.
  Kernel::Uninit();
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(cursor_->GetItem(), nullptr);
}

TEST_F(CursorTest, AnElementIconIsAThirtyTwoPixelSquareOfItsTexture) {
  StartWithIcon();
  FakeTool tool;
  RcTex texture;
  tool.texture = &texture;
  tool.origin = Vec2D(0.25f, 0.5f);
  cursor_->SetTool(AsTool(&tool));
  EXPECT_EQ(cursor_->GetIconTex(), &texture);
  const BVtx3D* quad = cursor_->GetIconQuad();
  EXPECT_FLOAT_EQ(quad[0].m_vTex.x, 0.25f);
  EXPECT_FLOAT_EQ(quad[0].m_vTex.y, 0.5f);
  EXPECT_FLOAT_EQ(quad[3].m_vTex.x, 0.375f);
  EXPECT_FLOAT_EQ(quad[3].m_vTex.y, 0.625f);
  MoveMouse(400, 10);
  BeginFrame();
  cursor_->Render_Image();
  EndFrame();
  EXPECT_FLOAT_EQ(quad[0].m_vPos.x, 384.0f);
  EXPECT_FLOAT_EQ(quad[0].m_vPos.y, 0.0f);
  EXPECT_FLOAT_EQ(quad[3].m_vPos.x, 416.0f);
  EXPECT_FLOAT_EQ(quad[3].m_vPos.y, 32.0f);
  cursor_->SetTool(nullptr);
  EXPECT_EQ(cursor_->GetTool(), nullptr);
  EXPECT_EQ(cursor_->GetIconTex(), nullptr);
}

}  // namespace
