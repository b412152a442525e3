// Windows: edge tiles and frame quads, frame texture coordinates, placement,
// showing and hiding, and the manager's window list and draw order.
#include <gtest/gtest.h>

#include "ImageWriters.h"
#include "Interface.h"
#include "RcTex.h"
#include "UiTestSupport.h"

namespace {

class WindowTest : public InterfaceKernelTest {
 protected:
  // Builds the interface from a layout source and returns the window at index 0; the source must
  // define at least one window.
  Dwarf_W& Only(const std::string& source) {
    ui_.FromLayout(LayoutOf(source));
    return *ui_.GetWindow(0);
  }
  // Left and right of a frame quad.
  static std::pair<float, float> Span(const Dwarf_W& w, size_t quad) {
    // Each quad has four vertices; vertex 0 gives the left x and vertex 1 the right.
    return {w.GetVertices()[quad * 4].m_vPos.x, w.GetVertices()[quad * 4 + 1].m_vPos.x};
  }
  std::vector<u32> OrderIds() const {
    std::vector<u32> ids;
    for (u32 index : ui_.GetOrder()) {
      const Dwarf_W* w = ui_.GetWindow(index);
      // An order index with no window shows up as 0xFFFFFFFF rather than being skipped.
      ids.push_back(w != nullptr ? w->Get_ID() : 0xFFFFFFFF);
    }
    return ids;
  }
};

TEST_F(WindowTest, EdgeTilesFollowTheSize) {
  struct Case {
    u16 extent;
    u16 tx, ty;
  };
  // The step is sharp: 225 gives 4 edge tiles but 224 gives 2, and 128 or less gives none, for
  // both the 92 and the 96 argument.
  const Case cases[] = {{300, 6, 6}, {225, 4, 4}, {224, 2, 2}, {160, 2, 2}, {129, 2, 2}, {128, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extent);
    EXPECT_EQ(Dwarf_W::TilesFor(c.extent, 92), c.tx);
    EXPECT_EQ(Dwarf_W::TilesFor(c.extent, 96), c.ty);
  }
}

TEST_F(WindowTest, EdgeTilesShareTheEdgeAndTheLastEndsAtTheCorner) {
  struct Case {
    u16 width;
    std::vector<std::pair<float, float>> tiles;  // top tiles, window at x 10
  };
  const Case cases[] = {
      {300, {{74, 131}, {131, 188}, {188, 246}}},  // 57, 57 and 58 pixels
      {225, {{74, 122}, {122, 171}}},              // 48 and 49
      {224, {{74, 170}}},                          // one of 96
      {128, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Dwarf_W& w = Only("window 1 size=" + std::to_string(c.width) + ",100 pos=10,20");
    // Five fixed quads come first, then a top and a bottom quad per tile: width 300 gives 4 * (5 +
    // 6) = 44 vertices.
    ASSERT_EQ(w.GetVertices().size(), 4 * (5 + 2 * c.tiles.size()));
    for (size_t i = 0; i < c.tiles.size(); ++i) {
      // Top tiles sit at 5 + 2i and their bottom twins at 6 + 2i, with the same x span. For width
      // 300 at x 10 the edge runs from 74 to 246, and those 172 pixels are cut 57, 57, 58 so the
      // last tile ends on the corner.
      EXPECT_EQ(Span(w, 5 + 2 * i), c.tiles[i]);      // top
      EXPECT_EQ(Span(w, 5 + 2 * i + 1), c.tiles[i]);  // bottom
    }
    EXPECT_EQ(Span(w, 1), std::make_pair(10.0f + c.width - 64, 10.0f + c.width));  // top-right corner
    // Vertex 8 starts quad 2, the bottom-left corner: 20 + 100 - 64 = 56.
    EXPECT_EQ(w.GetVertices()[8].m_vPos.y, 20.0f + 100 - 64);                     // bottom-left corner
  }
}

TEST_F(WindowTest, FrameTexturesOfBothWidthsMapTheirPieces) {
  struct Case {
    const char* texture;
    size_t quad;
    float u0, v0, u1, v1;  // pixels
  };
  // Texture coordinates are pixels over 255. A 256-wide texture maps the cells of the 64-pixel
  // grid, and a 128-wide one maps larger, overlapping pieces. Any other width, or no texture at
  // all, leaves the coordinates zero.
  const Case cases[] = {
      {"/Rc/Interface/frame.png", 0, 0, 0, 64, 64},       {"/Rc/Interface/frame.png", 1, 128, 0, 192, 64},
      {"/Rc/Interface/frame.png", 3, 128, 128, 192, 192}, {"/Rc/Interface/frame.png", 4, 64, 64, 128, 128},
      {"/Rc/Interface/frame.png", 5, 64, 0, 128, 64},     {"/Rc/Interface/frame.png", 6, 64, 128, 128, 192},
      {"/Rc/Interface/frame.png", 11, 0, 64, 64, 128},    {"/Rc/Interface/frame.png", 12, 128, 64, 192, 128},
      {"/Rc/Interface/small.png", 0, 0, 0, 128, 128},     {"/Rc/Interface/small.png", 2, 0, 64, 128, 192},
      {"/Rc/Interface/small.png", 6, 64, 64, 128, 192},   {"/Rc/Interface/small.png", 12, 64, 64, 192, 128},
      {"/Rc/Interface/odd.png", 0, 0, 0, 0, 0},  // any other width: no coordinates
      {"", 4, 0, 0, 0, 0},
  };
  // Written after SetUp, next to frame.png, as solid pictures 128 and 64 pixels wide.
  ASSERT_TRUE(imagewrite::WriteFile("Rc/Interface/small.png", imagewrite::Png(imagewrite::Solid(128, 128, 0xFF00FF00))));
  ASSERT_TRUE(imagewrite::WriteFile("Rc/Interface/odd.png", imagewrite::Png(imagewrite::Solid(64, 64, 0xFF00FF00))));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.texture) + " quad " + std::to_string(c.quad));
    std::string source = "window 1 size=300,200";
    // An empty name leaves out the tex attribute altogether.
    if (c.texture[0] != '\0') source += std::string(" tex=\"") + c.texture + "\"";
    Dwarf_W& w = Only(source);
    const auto& v = w.GetVertices();
    // Vertex 0 holds the first corner's coordinates and vertex 3 the opposite corner's.
    EXPECT_FLOAT_EQ(v[c.quad * 4].m_vTex.x, c.u0 / 255.0f);
    EXPECT_FLOAT_EQ(v[c.quad * 4].m_vTex.y, c.v0 / 255.0f);
    EXPECT_FLOAT_EQ(v[c.quad * 4 + 3].m_vTex.x, c.u1 / 255.0f);
    EXPECT_FLOAT_EQ(v[c.quad * 4 + 3].m_vTex.y, c.v1 / 255.0f);
  }
}

TEST_F(WindowTest, PositionZeroKeepsThePlaceAndShowingRaises) {
  // The order line lists layout indices, so "2 0 1" draws ids 3, 1, 2; flags=8 leaves window 3
  // inactive.
  ui_.FromLayout(LayoutOf("order 2 0 1\nwindow 1 size=200,100 pos=10,20\nwindow 2\nwindow 3 flags=8"));
  EXPECT_EQ(OrderIds(), (std::vector<u32>{3, 1, 2}));
  EXPECT_FALSE(ui_.Get_Wnd(3)->IsActive());
  Dwarf_W& w = *ui_.Get_Wnd(1);
  // An all-zero position keeps the window where it is. Only both coordinates zero does this, as
  // the move to (0, 40) shows.
  w.Set_Pos(0, 0, 0, 0);
  EXPECT_EQ(w.GetLeft(), 10);
  w.Set_Pos(0, 0, 300, 200);  // resized in place
  EXPECT_EQ(w.GetLeft(), 10);
  EXPECT_EQ(w.GetWidth(), 300);
  EXPECT_EQ(w.GetTX(), 6);
  w.Set_Pos(0, 40, 0, 0);
  EXPECT_EQ(w.GetLeft(), 0);
  EXPECT_EQ(w.GetTop(), 40);

  // Mode 1 activates the window and moves it to the end of the order, which is the top.
  ui_.Get_Wnd(3)->Set_Active(1);
  EXPECT_EQ(OrderIds(), (std::vector<u32>{1, 2, 3}));
  // Mode 2 toggles: the first call hides window 1, and the second shows it and raises it.
  ui_.Get_Wnd(1)->Set_Active(2);
  EXPECT_FALSE(ui_.Get_Wnd(1)->IsActive());
  ui_.Get_Wnd(1)->Set_Active(2);
  EXPECT_TRUE(ui_.Get_Wnd(1)->IsActive());
  EXPECT_EQ(OrderIds(), (std::vector<u32>{2, 3, 1}));
  ui_.Get_Wnd(1)->Set_Active(7);  // no such mode: nothing
  EXPECT_TRUE(ui_.Get_Wnd(1)->IsActive());
  ui_.Set_Order(1);  // already on top
  EXPECT_EQ(OrderIds(), (std::vector<u32>{2, 3, 1}));
  // An unknown id leaves the order alone, just as the topmost id did.
  ui_.Set_Order(99);
  EXPECT_EQ(OrderIds(), (std::vector<u32>{2, 3, 1}));
}

TEST_F(WindowTest, TheManagerAddsFindsAndDeletesWindowsAndElements) {
  ui_.FromLayout(LayoutOf("order 1 0 2\nwindow 1\n element text 640\nwindow 2\nwindow 3\n element text 640"));
  ui_.Delete_Wnd(1);
  // Deleting renumbers: the remaining windows' order indices close up to 0 and 1.
  EXPECT_EQ(OrderIds(), (std::vector<u32>{2, 3}));
  EXPECT_EQ(ui_.GetOrder(), (std::vector<u32>{0, 1}));
  ui_.Delete_Wnd(42);
  EXPECT_EQ(ui_.GetCount(), 2u);
  // Window 1 also had element 640 but was deleted, so the search finds window 3's.
  EXPECT_EQ(ui_.Get_Deco(640)->GetOwner(), ui_.Get_Wnd(3));  // the first window that has one
  EXPECT_EQ(ui_.Get_Deco(641), nullptr);

  _DwarfWDesc desc;
  desc.dwID = 50;
  desc.wWidth = 300;
  desc.wHeight = 160;
  ASSERT_TRUE(ui_.Add_Wnd(&desc));
  // A new window goes on top and starts active; 300 x 160 gives 6 and 2 edge tiles.
  EXPECT_EQ(OrderIds().back(), 50u);
  Dwarf_W& added = *ui_.Get_Wnd(50);
  EXPECT_TRUE(added.IsActive());
  EXPECT_EQ(added.GetTX(), 6);
  EXPECT_EQ(added.GetTY(), 2);
  _DwarfTDesc deco;
  deco.dwID = 51;
  deco.byKind = DecoKind::kButton;
  added.Add_Deco(&deco);
  // Duplicate ids are both kept. Each Delete_Deco removes one, and a third delete finds nothing
  // and does nothing.
  added.Add_Deco(&deco);
  EXPECT_EQ(added.Get_Deco(51)->GetOwner(), &added);
  added.Delete_Deco(51);
  EXPECT_NE(added.Get_Deco(51), nullptr);  // the second one
  added.Delete_Deco(51);
  EXPECT_EQ(added.Get_Deco(51), nullptr);
  added.Delete_Deco(51);

  // Fills up to kMaxWindows; the next add is refused and the count stays at 100.
  for (u32 id = 100; ui_.GetCount() < Dwf::kMaxWindows; ++id) {
    desc.dwID = id;
    ASSERT_TRUE(ui_.Add_Wnd(&desc));
  }
  desc.dwID = 999;
  EXPECT_FALSE(ui_.Add_Wnd(&desc));  // the 101st
  EXPECT_EQ(ui_.GetCount(), 100u);
  EXPECT_EQ(ui_.Get_Wnd(999), nullptr);
}

}  // namespace
