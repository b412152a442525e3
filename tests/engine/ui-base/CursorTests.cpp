// The cursor server: its images and hot spots, the selection by number, and
// the drag payload with its icon and its ownership.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Cursor.h"
#include "Dwarf_T.h"
#include "EntDesc.h"
#include "EntItem.h"
#include "PsrIni.h"
#include "Kernel.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "UiTestSupport.h"
#include "gl_test_support.h"
#include "platform/win/input.h"
#include "platform/win/pointer.h"

namespace {

using ui_test::Box;
using ui_test::FindColour;

constexpr uint32_t kShapeColour = 0xFF00FF00;  // every test cursor is green
constexpr uint32_t kIconColour = 0xFF3050F0;
constexpr uint32_t kSheetColour = 0xFF806040;  // the magic icon sheet around its cell
constexpr uint32_t kCellColour = 0xFFE0D020;   // the cell of the dragged magic

// Items as the item table describes them: one whose detail picture is a
// 64 x 48 icon, one without a picture and one whose picture names nothing.
constexpr const char* kItemTable =
    "[EntItem_10_1]\r\nName = Lamp\r\nTex-Detail = /Rc/Icon/Item.tga\r\n"
    "[EntItem_10_2]\r\nName = Stone\r\nTex-Detail = None\r\n"
    "[EntItem_10_3]\r\nName = Pebble\r\n";
// A magic whose icon is the 32-pixel cell at (64, 128) of a 256-pixel sheet.
constexpr const char* kMagicTable =
    "[Magic_1_0]\r\nName = Spark\r\nIconTex = /Rc/Icon/Magic.tga\r\nIconNormalX = 64\r\nIconNormalY = 128\r\n";

class CursorTest : public ui_test::UiTest {
 protected:
  void StartWithIcon(bool full_screen = false) {
    ui_test::WriteBytes("/Rc/Icon/Item.tga", imagewrite::Tga(imagewrite::Solid(64, 48, kIconColour)));
    imagewrite::Bitmap sheet = imagewrite::Solid(256, 256, kSheetColour);
    for (uint32_t y = 128; y < 160; ++y) {
      for (uint32_t x = 64; x < 96; ++x) sheet.argb[y * 256 + x] = kCellColour;
    }
    ui_test::WriteBytes("/Rc/Icon/Magic.tga", imagewrite::Tga(sheet));
    Start(full_screen);
    cursor_ = Cursor::GetInst();
    const std::string items = kItemTable, magics = kMagicTable;
    ASSERT_TRUE(items_.Parse(items.c_str(), static_cast<u32>(items.size() + 1)));
    ASSERT_TRUE(magics_.Parse(magics.c_str(), static_cast<u32>(magics.size() + 1)));
  }
  // A new item of the table (10, id), owned by the caller.
  EntItem* NewItem(u16 id) {
    _EntDesc record;
    record.Type = 10;
    record.SubType = id;
    record.pDesc = &items_;
    auto* item = new EntItem();
    EXPECT_TRUE(item->Create(&record));
    return item;
  }
  // A magic place as the magic book fills it.
  void MakeMagicPlace(Dwarf_T* place) {
    _DwarfTDesc desc;
    desc.byKind = DecoKind::kImage;
    desc.nWidth = desc.nHeight = 32;
    place->Create(&desc);
    _EntDesc magic;
    magic.Type = 1;
    magic.pDesc = &magics_;
    place->Set_Magic(&magic);
  }
  void MoveMouse(int x, int y) { plat::win::InjectMouseMove(frame_.Handle(), plat::win::Point{x, y}); }

  Cursor* cursor_ = nullptr;
  PsrIni items_, magics_;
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
  std::unique_ptr<EntItem> item(NewItem(1));
  ASSERT_TRUE(cursor_->SetItem(item.get()));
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
  EXPECT_EQ(cursor_->GetItem(), item.get());
  cursor_->Clear();  // handed back: never deleted by the cursor (the test deletes it)
  EXPECT_EQ(cursor_->GetItem(), nullptr);
  Kernel::Uninit();
}

// The developer menu bar takes the top of the main window above the device's
// picture: the icon stays under the pointer, and over the bar none is drawn.
TEST_F(CursorTest, WithTheMenuBarShownTheIconStaysUnderThePointer) {
  StartWithIcon();
  frame_.SetMenuBar(std::make_unique<plat::app::MenuBar>(
      std::vector<plat::app::MenuPopup>{{"File", {{40001, "Quit"}}}}));
  const int bar = frame_.MenuHeight();
  ASSERT_GT(bar, 0);
  std::unique_ptr<EntItem> item(NewItem(1));
  ASSERT_TRUE(cursor_->SetItem(item.get()));
  MoveMouse(400, 300 + bar);  // the picture's point (400, 300)
  BeginFrame();
  cursor_->Render_Image();
  EndFrame();
  std::vector<uint32_t> frame = ReadFrame();
  Snapshot("cursor-item-icon-menu-bar", frame);
  const Box icon = FindColour(frame, kIconColour, 24);
  ASSERT_FALSE(icon.Empty());
  EXPECT_NEAR((icon.left + icon.right) / 2.0, 400, 1);
  EXPECT_NEAR((icon.top + icon.bottom) / 2.0, 300, 1);
  MoveMouse(400, bar / 2);  // on the bar
  BeginFrame();
  cursor_->Render_Image();
  EndFrame();
  EXPECT_TRUE(FindColour(ReadFrame(), kIconColour, 24).Empty());
  cursor_->Clear();
}

// Full screen the device's cursor takes the point in the window, and the
// desktop's pointer is placed on that point.
TEST_F(CursorTest, FullScreenTheHardwareCursorTakesThePointInTheWindow) {
  StartWithIcon(true);
  const plat::win::Point point = plat::win::ClientToScreen(frame_.Handle(), plat::win::Point{300, 200});
  // The desktop's pointer away from the point: input in the person's place
  // moves only the pointer the input server reads.
  plat::win::SetCursorPos(plat::win::ClientToScreen(frame_.Handle(), plat::win::Point{10, 10}));
  MoveMouse(300, 200);
  ASSERT_FALSE(plat::win::GetDesktopPointerPos() == point);
  cursor_->Render(0.0f);
  const plat::gfx::CursorState state = SvrD3D::GetInst()->Get3DDev()->GetCursorState();
  EXPECT_EQ(state.x, 300);
  EXPECT_EQ(state.y, 200);
  const plat::win::Point input = plat::win::GetCursorPos(), desktop = plat::win::GetDesktopPointerPos();
  EXPECT_TRUE(input == point) << "the pointer is at " << input.x << "," << input.y;
  EXPECT_TRUE(desktop == point) << "the desktop's pointer is at " << desktop.x << "," << desktop.y;
}

// Windowed a pointer at x 0 is outside the client area; full screen it is inside.
class CursorEdge : public CursorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CursorEdge, APointerOnTheLeftEdgeDrawsNoIconWindowedButDoesFullScreen) {
  const bool full_screen = GetParam();
  StartWithIcon(full_screen);
  std::unique_ptr<EntItem> item(NewItem(1));
  ASSERT_TRUE(cursor_->SetItem(item.get()));
  MoveMouse(0, 300);
  BeginFrame();
  cursor_->Render_Image();
  EndFrame();
  EXPECT_EQ(FindColour(ReadFrame(), kIconColour, 24).Empty(), !full_screen);
  cursor_->Clear();
}

INSTANTIATE_TEST_SUITE_P(Modes, CursorEdge, ::testing::Values(false, true));

// Counts the items deleted, whoever deletes them.
class CountedItem : public EntItem {
 public:
  explicit CountedItem(int* deletions) : deletions_(deletions) {}
  ~CountedItem() override { ++*deletions_; }

 private:
  int* deletions_;
};

TEST_F(CursorTest, ThePayloadRules) {
  StartWithIcon();
  int deletions = 0;
  _EntDesc stone;
  stone.Type = 10;
  stone.SubType = 2;
  stone.pDesc = &items_;
  auto* first = new CountedItem(&deletions);
  ASSERT_TRUE(first->Create(&stone));
  std::unique_ptr<EntItem> second(NewItem(3));
  Dwarf_T place;
  MakeMagicPlace(&place);

  // An item with no icon is carried without one and draws nothing.
  ASSERT_TRUE(cursor_->SetItem(first));
  EXPECT_EQ(cursor_->GetIconTex(), nullptr);
  BeginFrame();
  cursor_->Render_Image();
  EndFrame();
  EXPECT_TRUE(FindColour(ReadFrame(), kIconColour, 24).Empty());
  // A second item is refused and stays the caller's; the first stays.
  EXPECT_FALSE(cursor_->SetItem(second.get()));
  EXPECT_EQ(cursor_->GetItem(), first);
  // An element cannot replace a dragged item.
  cursor_->SetTool(&place);
  EXPECT_EQ(cursor_->GetTool(), nullptr);
  cursor_->Clear();
  // An item replaces a dragged element.
  cursor_->SetTool(&place);
  EXPECT_EQ(cursor_->GetTool(), &place);
  ASSERT_TRUE(cursor_->SetItem(first));
  EXPECT_EQ(cursor_->GetTool(), nullptr);
  EXPECT_EQ(cursor_->GetItem(), first);
  // Shutting down with an item attached deletes it, once; nothing else was deleted.
  Kernel::Uninit();
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(cursor_->GetItem(), nullptr);
}

TEST_F(CursorTest, ADraggedMagicShowsItsOwnCellOfTheIconSheet) {
  StartWithIcon();
  Dwarf_T place;
  MakeMagicPlace(&place);
  ASSERT_NE(place.GetTex(), nullptr);
  cursor_->SetTool(&place);
  EXPECT_EQ(cursor_->GetIconTex(), place.GetTex());
  const BVtx3D* quad = cursor_->GetIconQuad();
  EXPECT_FLOAT_EQ(quad[0].m_vTex.x, 64.0f / 255.0f);
  EXPECT_FLOAT_EQ(quad[0].m_vTex.y, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(quad[3].m_vTex.x, 64.0f / 255.0f + 0.125f);
  EXPECT_FLOAT_EQ(quad[3].m_vTex.y, 128.0f / 255.0f + 0.125f);
  MoveMouse(400, 10);
  BeginFrame();
  cursor_->Render_Image();
  EndFrame();
  EXPECT_FLOAT_EQ(quad[0].m_vPos.x, 384.0f);
  EXPECT_FLOAT_EQ(quad[0].m_vPos.y, 0.0f);
  EXPECT_FLOAT_EQ(quad[3].m_vPos.x, 416.0f);
  EXPECT_FLOAT_EQ(quad[3].m_vPos.y, 32.0f);
  const std::vector<uint32_t> frame = ReadFrame();
  Snapshot("cursor-magic-icon", frame);
  // The square shows the magic's cell, nearly all of it; the sheet's own
  // colour shows at most along an edge.
  const Box cell = FindColour(frame, kCellColour, 24);
  ASSERT_FALSE(cell.Empty());
  EXPECT_GE(cell.count, 28 * 28);
  EXPECT_GE(cell.left, 384);
  EXPECT_LE(cell.right, 415);
  EXPECT_LE(FindColour(frame, kSheetColour, 24).count, 2 * 32);
  cursor_->SetTool(nullptr);
  EXPECT_EQ(cursor_->GetTool(), nullptr);
  EXPECT_EQ(cursor_->GetIconTex(), nullptr);
}

}  // namespace
