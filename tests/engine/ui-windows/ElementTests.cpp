// Window elements: setters, gauges, numbers, texts, items and magics, and
// the action entries a click runs.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "Dwarf_T.h"
#include "EntDesc.h"
#include "Interface.h"
#include "PsrIni.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "UiTestSupport.h"
#include "platform/gfx/recording.h"

namespace {

using plat::win::Point;

class ElementTest : public InterfaceKernelTest {
 protected:
  void Use(const std::string& source) { ui_.FromLayout(LayoutOf(source)); }
  Dwarf_T& Deco(u32 id) {
    Dwarf_T* d = ui_.Get_Deco(id);
    EXPECT_NE(d, nullptr) << id;
    return *d;
  }
  // A left press and release in the middle of the element.
  void Click(u32 id) {
    Dwarf_T& d = Deco(id);
    const Point p{d.GetX() + d.GetWidth() / 2, d.GetY() + d.GetHeight() / 2};
    d.OnLButtonDown(0, p);
    d.OnLButtonUp(0, p);
  }
  plat::gfx::Recording& Recording() { return *plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev()); }
};

TEST_F(ElementTest, GaugeFractions) {
  Use("window 1 pos=100,50\n element hgauge 2 pos=10,20 size=200,10 origin0=0,192");
  struct Case {
    s32 value, max;
    float fraction;
  };
  const Case cases[] = {
      {150, 100, 1.0f}, {-5, 100, 0.0f}, {25, 100, 0.25f}, {100, 100, 1.0f},
      {0, 0, 0.0f},  // empty, never 0 / 0
      {5, 0, 1.0f},     {0, -3, 1.0f},   {-1, -1, 0.0f},  {INT_MAX, INT_MAX, 1.0f},
  };
  Dwarf_T& gauge = Deco(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " of " + std::to_string(c.max));
    gauge.Set_Gage(c.value, c.max);
    EXPECT_EQ(gauge.GetGage(), c.fraction);
  }
  gauge.Set_Gage(25, 100);
  gauge.Update();
  const std::vector<BVtx3D>& v = gauge.GetVertices();
  EXPECT_EQ(v[0].m_vPos.x, 110.0f);
  EXPECT_EQ(v[1].m_vPos.x, 160.0f);  // 50 of 200 pixels
  EXPECT_EQ(v[3].m_vPos.y, 80.0f);
  EXPECT_FLOAT_EQ(v[1].m_vTex.x, 50.0f / 255.0f);
  EXPECT_FLOAT_EQ(v[3].m_vTex.y, (192.0f + 10.0f) / 255.0f);
}

TEST_F(ElementTest, NumbersDrawTheirDigitsRightAlignedAndNegativesWithABar) {
  Use("window 1 pos=0,0\n element number 2 pos=100,40 colour=0xFFFFFFFF\n element image 3");
  struct Case {
    s32 value;
    std::vector<unsigned> digits;  // from the units up
    bool bar;
  };
  const Case cases[] = {
      {907, {7, 0, 9}, false},
      {0, {0}, false},
      {-42, {2, 4}, true},
      {INT_MIN, {8, 4, 6, 3, 8, 4, 7, 4, 1, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Deco(2).Set_Number(c.value);
    SvrD3D::GetInst()->Get3DDev()->SetVertexFormat(BVtx3D::kFVF);  // as the manager sets it
    Recording().Clear();
    Deco(2).Render(DecoKind::kNumber);
    const auto draws = Recording().Draws();
    ASSERT_EQ(draws.size(), c.digits.size() + (c.bar ? 1 : 0));
    for (size_t k = 0; k < c.digits.size(); ++k) {
      const BVtx3D& tl = draws[k]->Vertex<BVtx3D>(0);
      const BVtx3D& br = draws[k]->Vertex<BVtx3D>(3);
      EXPECT_EQ(tl.m_vPos.x, 100.0f - 8.0f * static_cast<float>(k + 1));
      EXPECT_EQ(br.m_vPos.x, 100.0f - 8.0f * static_cast<float>(k));
      EXPECT_EQ(tl.m_vPos.y, 40.0f);
      EXPECT_EQ(br.m_vPos.y, 52.0f);
      EXPECT_FLOAT_EQ(tl.m_vTex.x, static_cast<float>(c.digits[k] * 8) / 255.0f);
      EXPECT_FLOAT_EQ(tl.m_vTex.y, 243.0f / 255.0f);
      EXPECT_FLOAT_EQ(br.m_vTex.y, 1.0f);
      EXPECT_NE(draws[k]->texture, nullptr);
    }
    if (c.bar) {
      // The bar stands in the place before the highest digit, untextured.
      const plat::gfx::RecordedDraw& bar = *draws.back();
      const float place = 100.0f - 8.0f * static_cast<float>(c.digits.size() + 1);
      EXPECT_EQ(bar.Vertex<BVtx3D>(0).m_vPos.x, place + 1.0f);
      EXPECT_EQ(bar.Vertex<BVtx3D>(3).m_vPos.x, place + 7.0f);
      EXPECT_EQ(bar.texture, nullptr);
    }
  }
  // Only a number element takes a number.
  Deco(3).Set_Number(5);
  EXPECT_EQ(Deco(3).GetNumber(), 0);
}

// A layout may place windows and elements anywhere its numbers reach: each
// element stands at the sum of the two, never at an overflowed one.
TEST_F(ElementTest, PositionsAtTheEndsOfTheirRangesAddWithoutOverflow) {
  Dwf::Layout layout = LayoutOf(
      "window 1 size=100,100\n element image 2 size=10,10 origin0=0,128\n element button 3 size=10,10\n"
      " element hgauge 4 size=10,10\n element number 5\n element text 6 text=\"far\"\n element tooltip 7 size=10,10\n"
      " element minimap 8 state=1 size=128,128\n element itemslot 9 size=32,32 colour=0xFFFF0000\n element magic 10");
  struct Case {
    float left, top;
    s32 x, y;
  };
  const Case cases[] = {{2147483520.0f, -2147483520.0f, INT_MAX, INT_MIN},
                        {-2147483520.0f, 2147483520.0f, INT_MIN, INT_MAX},
                        {0.0f, 1.0f, INT_MAX, INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    layout.windows[0].left = c.left;
    layout.windows[0].top = c.top;
    for (Dwf::ElementRecord& e : layout.windows[0].elements) e.x = c.x, e.y = c.y;
    ui_.FromLayout(layout);
    Dwarf_W& window = *ui_.Get_Wnd(1);
    const float wantX = static_cast<float>(static_cast<long long>(window.GetLeft()) + c.x);
    const float wantY = static_cast<float>(static_cast<long long>(window.GetTop()) + c.y);
    ui_.Render();
    for (u32 id : {2u, 3u, 4u}) {
      SCOPED_TRACE(id);
      ASSERT_EQ(Deco(id).GetVertices().size(), 4u);
      EXPECT_EQ(Deco(id).GetVertices()[0].m_vPos.x, wantX);
      EXPECT_EQ(Deco(id).GetVertices()[0].m_vPos.y, wantY);
    }
    // Every element lies far off the screen: a click on it reaches none.
    ui_.OnLButtonDown(0, Point{50, 50});
    ui_.OnLButtonUp(0, Point{50, 50});
    EXPECT_TRUE(host_.TakeCalls().empty());
  }
}

TEST_F(ElementTest, TextsSplitAtBarsAndKeep239Bytes) {
  Use("window 1\n element text 2\n element image 3");
  Dwarf_T& text = Deco(2);
  text.Set_Text("a|b");
  EXPECT_EQ(std::memcmp(text.GetText(), "a\0b\0", 4), 0);
  text.Set_Text(std::string(300, 'x').c_str());
  EXPECT_EQ(std::strlen(text.GetText()), 239u);
  text.Set_Text(nullptr);
  EXPECT_STREQ(text.GetText(), "");
  // Only the first line goes into a layout.
  text.Set_Text("first|second");
  EXPECT_EQ(ui_.ToLayout().windows[0].elements[0].text, "first");
}

TEST_F(ElementTest, ColoursReachTheVerticesOfQuadKindsOnly) {
  Use("window 1\n element image 2 size=10,10\n element text 3");
  Deco(2).Set_Color(0x80112233);
  for (const BVtx3D& v : Deco(2).GetVertices()) EXPECT_EQ(v.m_dwColor, 0x80112233u);
  Deco(3).Set_Color(0x80112233);
  EXPECT_EQ(Deco(3).GetColor(), 0x80112233u);
  Deco(2).Set_Tex("None");
  EXPECT_EQ(Deco(2).GetTex(), nullptr);
  Deco(2).Set_Tex("/Rc/Interface/atlas.png");
  EXPECT_NE(Deco(2).GetTex(), nullptr);
  Deco(2).Set_Tex("");
  EXPECT_EQ(Deco(2).GetTex(), nullptr);
  // A state with no texture origin is refused rather than read past the table.
  Deco(2).Set_Event(9);
  EXPECT_EQ(Deco(2).GetState(), 0);
}

TEST_F(ElementTest, ItemSlotsShowAndForgetTheirItems) {
  Use("window 1\n element itemslot 2 size=32,32");
  Dwarf_T& slot = Deco(2);
  bool deleted = false;
  auto* item = new FakeItem;
  item->deleted = &deleted;
  item->icon = static_cast<RcTex*>(nullptr);
  item->x = 64;
  item->y = 32;
  slot.Set_Item(item);
  EXPECT_EQ(slot.Get_Item(), item);
  EXPECT_STREQ(slot.GetText(), "Short sword");
  EXPECT_FLOAT_EQ(slot.GetU(0), 64.0f / 255.0f);
  slot.Set_ItemCmcl(nullptr);  // the item shown, as a shop slot
  EXPECT_STREQ(slot.GetText(), "120 Gold");
  EXPECT_STREQ(slot.GetText() + std::strlen(slot.GetText()) + 1, "Short sword");
  slot.Clr_Item();
  EXPECT_EQ(slot.Get_Item(), nullptr);
  EXPECT_FALSE(deleted);
  slot.Set_ItemCmcl(nullptr);  // neither a new nor a current item: nothing
  EXPECT_STREQ(slot.GetText(), "");
  slot.Set_Item(item);
  slot.Del_Item();
  EXPECT_TRUE(deleted);
  EXPECT_EQ(slot.Get_Item(), nullptr);
  slot.Set_Item(nullptr);  // clears instead of reading through null
  EXPECT_EQ(slot.Get_Item(), nullptr);
}

TEST_F(ElementTest, MagicSlotsTakeTheirLooksFromTheDescription) {
  WriteEtxText("Rc/Magic.ini",
               "[Magic_7_0]\n"
               "NameDetail1 = \"Fire bolt\"\n"
               "IconTex = /Rc/Interface/atlas.png\n"
               "IconNormalX = 0\nIconNormalY = 64\nIconClickX = 64\nIconClickY = 64\nIconOverX = 128\nIconOverY = 64\n"
               "IconColorAlpha = 255\nIconColorRed = 16\nIconColorGreen = 32\nIconColorBlue = 48\n"
               "IsCount = 1\n"
               "[Magic_8_0]\n"
               "IconTex = /Rc/Interface/atlas.png\n");
  PsrIni table;
  ASSERT_TRUE(table.Load("/Rc/Magic.ini"));
  Use("window 1\n element image 2 size=32,32 text=\"old\"");
  Dwarf_T& slot = Deco(2);
  _EntDesc desc;
  desc.Type = 7;
  desc.SubType = 2;
  desc.pDesc = &table;
  slot.Set_Magic(&desc);
  EXPECT_EQ(desc.SubType, 1u);  // the caller's record is lowered, as callers expect
  EXPECT_EQ(slot.GetKind(), DecoKind::kMagic);
  EXPECT_EQ(slot.Get_Magic(), 7u);
  EXPECT_STREQ(slot.GetText(), "Fire bolt");
  ASSERT_NE(slot.GetTex(), nullptr);
  EXPECT_FLOAT_EQ(slot.GetU(1), 64.0f / 255.0f);
  EXPECT_FLOAT_EQ(slot.GetV(2), 64.0f / 255.0f);
  EXPECT_EQ(slot.GetColor(), 0xFF102030u);
  EXPECT_EQ(ui_.ToLayout().windows[0].elements[0].kind, DecoKind::kMagic);
  EXPECT_EQ(BytesOf(ui_.ToLayout())[Dwf::kHeaderBytes + 4 + Dwf::kWindowBytes + 4], DecoKind::kButton);

  // A section without the integer keys: no origin, opaque white, text kept.
  desc.Type = 8;
  desc.SubType = 0;
  slot.Set_Magic(&desc);
  EXPECT_EQ(desc.SubType, 0u);
  EXPECT_STREQ(slot.GetText(), "Fire bolt");
  EXPECT_EQ(slot.GetU(1), 0.0f);
  EXPECT_EQ(slot.GetColor(), 0xFFFFFFFFu);

  slot.Clr_Magic();
  EXPECT_EQ(slot.GetKind(), DecoKind::kImage);
  EXPECT_EQ(slot.GetColor(), 0x00FFFFFFu);
  EXPECT_EQ(slot.GetTex(), nullptr);
  EXPECT_EQ(slot.Get_Magic(), 0u);
  EXPECT_STREQ(slot.GetText(), "");
}

// Action entries: what one left press on the clicked element does to others,
// and what the host hears.
TEST_F(ElementTest, ActionEntriesChangeTheirTargets) {
  const char* tabs =
      "window 1 flags=0x17 size=300,200\n"
      " element button 21 pos=0,0 size=10,10 flags=1,0,0,0 act0=21,1,4,0,0\n"
      " element button 22 pos=20,0 size=10,10 flags=1,0,0,0 act0=21,1,4,0,0\n"
      " element button 23 state=1 pos=40,0 size=10,10 flags=1,0,0,0 act0=21,1,4,0,0\n"
      " element button 24 state=1 pos=60,0 size=10,10 flags=1,0,0,0 act0=21,1,4,0,0\n"
      " element check 30 state=1 pos=0,20 size=10,10 flags=1,0,0,0 act0=31,1,1,1,3\n"
      " element image 31 pos=20,20 size=10,10 tex=\"/Rc/Interface/atlas.png\" colour=0xFF00FF00"
      " origin0=1,2 origin1=3,4 origin2=5,6 origin3=7,8 origin4=9,10 text=\"source\"\n"
      " element image 32 pos=40,20 size=10,10\n"
      " element button 33 state=3 colour=0xFF00FF00 pos=0,40 size=10,10 flags=1,0,0,0 act0=32,1,1,7,12 act1=32,1,1,0,13\n"
      " element image 34 pos=20,40 size=10,10 flags=1,0,0,0 act0=1,0,1,0,3 act1=34,1,1,0,4\n"
      " element image 35 pos=40,40 size=10,10 tex=\"/Rc/Interface/atlas.png\" flags=1,0,0,0 act0=32,1,1,2,11 act1=31,1,1,2,15"
      " origin0=1,2 origin1=3,4 origin2=5,6 origin3=7,8 origin4=9,10\n"
      " element image 36 pos=60,40 size=10,10 tex=\"/Rc/Interface/frame.png\" origin2=5,6 flags=1,0,0,0 act0=32,1,1,0,7 act1=32,1,1,0,10\n"
      " element image 37 pos=80,40 size=10,10 flags=1,0,0,0 act0=32,1,1,0,14 act1=2,0,1,0,1\n"
      "window 2\n";
  Use(tabs);
  host_.TakeCalls();

  // A tab group: the others go to 0, the clicked one takes its own new state.
  Click(22);
  for (u32 id : {21u, 23u, 24u}) EXPECT_EQ(Deco(id).GetState(), 0) << id;
  EXPECT_EQ(Deco(22).GetState(), DecoState::kOn);
  EXPECT_EQ(host_.TakeCalls(), (std::vector<std::string>{"OnLBDn(1,22,2)", "OnLBUp(1,22,2)"}));

  // Condition 1 runs only while the check button is on, i.e. when it is switched off.
  Click(30);
  EXPECT_EQ(Deco(31).GetState(), DecoState::kDisabled);
  EXPECT_EQ(Deco(30).GetState(), 0);
  Deco(31).Set_Event(0);
  Click(30);
  EXPECT_EQ(Deco(31).GetState(), 0);

  // A disabled button runs its entries of condition 3 and above only, keeps
  // its state and tells the host nothing on the press.
  Deco(32).Set_Text("target");
  host_.TakeCalls();
  Click(33);
  EXPECT_EQ(Deco(32).GetColor(), 0xFF00FF00u);                      // action 12 ran
  EXPECT_STREQ(Deco(32).GetText(), "target");                       // condition 0 did not
  EXPECT_EQ(Deco(32).GetVertices()[0].m_dwColor, 0xFF000000u);      // vertex colours wait for Set_Color
  EXPECT_EQ(Deco(33).GetState(), DecoState::kDisabled);
  EXPECT_EQ(host_.TakeCalls(), (std::vector<std::string>{"OnLBUp(3,33,2)"}));

  // Window action 3 clears bit 4 and every bit above 3: 0x17 becomes 0x03.
  // An entry naming the element itself with count 1 applies to it.
  Click(34);
  EXPECT_EQ(ui_.Get_Wnd(1)->GetFlags(), 0x0003);
  EXPECT_EQ(Deco(34).GetState(), DecoState::kOverOn);

  // On release: texture and every origin copied; the left-click flag inverted.
  Click(35);
  EXPECT_EQ(Deco(32).GetTex(), Deco(35).GetTex());
  EXPECT_FLOAT_EQ(Deco(32).GetU(4), 9.0f / 255.0f);
  EXPECT_EQ(Deco(31).GetFlag(0), 1u);
  // Origin of state 2 into state 0; texture alone.
  Deco(32).Set_Tex("");
  Click(36);
  EXPECT_FLOAT_EQ(Deco(32).GetU(0), 5.0f / 255.0f);
  EXPECT_FLOAT_EQ(Deco(32).GetV(0), 6.0f / 255.0f);
  EXPECT_EQ(Deco(32).GetTex(), Deco(36).GetTex());
  EXPECT_NE(Deco(36).GetTex(), Deco(35).GetTex());
  // Text cleared; a window hidden.
  Click(37);
  EXPECT_STREQ(Deco(32).GetText(), "");
  EXPECT_FALSE(ui_.Get_Wnd(2)->IsActive());
}

TEST_F(ElementTest, ClicksReportByKindAndFlags) {
  Use("window 1\n"
      " element button 2 size=10,10\n"
      " element itemslot 3 pos=20,0 size=32,32 flags=1,0,1,0\n"
      " element image 4 pos=60,0 size=10,10 flags=1,0,0,0\n"
      " element button 5 pos=80,0 size=10,10 flags=0,0,1,0\n");
  Dwarf_T& magic = Deco(5);
  _EntDesc desc;
  desc.Type = 3;
  magic.Set_Magic(&desc);
  host_.TakeCalls();
  struct Case {
    u32 id;
    bool right;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {2, false, {}},  // no left-click flag: it toggles, the host hears nothing
      {3, false, {"OnLBItemSlot(3)", "OnLBDn(0,3,10)", "OnLBUp(0,3,10)"}},
      {3, true, {"OnRBItemSlot(3)", "OnRBDn(0,3,10)"}},
      {4, false, {"OnLBDn(0,4,1)", "OnLBUp(0,4,1)"}},
      // A magic slot with the right-click flag reports twice, as the game expects.
      {5, true, {"OnRBDn(0,5,17)", "OnRBDn(0,5,17)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Dwarf_T& d = Deco(c.id);
    const Point inside{d.GetX() + 1, d.GetY() + 1};
    if (c.right) {
      EXPECT_TRUE(d.OnRButtonDown(0, inside));
    } else {
      EXPECT_TRUE(d.OnLButtonDown(0, inside));
      EXPECT_FALSE(d.OnLButtonUp(0, inside));
    }
    EXPECT_EQ(host_.TakeCalls(), c.calls);
    EXPECT_FALSE(d.OnLButtonDown(0, Point{d.GetX() - 1, d.GetY()}));
    EXPECT_FALSE(d.OnRButtonDown(0, Point{d.GetX(), d.GetY() + d.GetHeight() + 1}));
  }
  EXPECT_EQ(Deco(2).GetState(), DecoState::kOn);
  // The edges belong to the element.
  EXPECT_TRUE(Deco(2).OnLButtonDown(0, Point{10, 10}));
  EXPECT_EQ(Deco(2).GetState(), 0);

  // In edit mode every press is reported, windows' too; releases only with the flag.
  Interface editor;
  editor.Create(nullptr, &host_, 1);
  editor.FromLayout(LayoutOf("window 9 size=100,100\n element text 10 size=20,20"));
  host_.TakeCalls();
  editor.OnLButtonDown(0, Point{5, 5});
  editor.OnLButtonUp(0, Point{5, 5});
  EXPECT_EQ(host_.TakeCalls(), (std::vector<std::string>{"OnLBDn(0,9,0)", "OnLBDn(0,10,8)"}));
}

}  // namespace
