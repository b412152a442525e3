// What the player sees of the magic panels, drawn on the real 3D device
// (OpenGL offscreen) from the demo data: the magic book open on a page with
// a learned magic and its locked places, the quick slots with three magics
// and a potion stack, and a timed magic in its slot. The frames are saved
// under build/combat-snapshots.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "GlKernelTest.h"
#include "Interface.h"
#include "MgrRc.h"
#include "PsrIni.h"
#include "SvrD3D.h"
#include "UiDescWriters.h"
#include "UiTestSupport.h"
#include "catalogue/ItemDic.h"
#include "catalogue/MagicDic.h"
#include "character/EntChar.h"
#include "panel/MagicBookPanel.h"
#include "panel/MagicSlotPanel.h"
#include "panel/QuickSlotPanel.h"
#include "png_file.h"

namespace {

constexpr u32 kMagicBackdrop = 0xFF304030;
constexpr u32 kFireBolt = 1, kHeal = 2, kQuakeMagic = 3;  // the demo magics
constexpr u16 kPotionType = 10, kHealingPotion = 1;

class MagicSnapshotTest : public GlKernelTest {
 protected:
  MagicSnapshotTest() : GlKernelTest(800, 600) {}
  void BeforeStart() override {
    uidesc::FontEntry font;
    font.face = "NanumGothic";
    WriteBytesTo("Rc/Font/FontDesc.ini", uidesc::Scrambled(uidesc::FontDescIni({font, font})));
    WriteBytesTo("Varnoth.cfg", uidesc::Scrambled("[System]\r\nFontDesc = /Rc/Font/FontDesc.ini\r\n"));
    CopyDemoData({"Rc/Interface", "Rc/Item", "Rc/Locale"});
  }
  void SetUp() override {
    GlKernelTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ui_.Create(&frame_, &host_, 0));
    ASSERT_TRUE(ui_.Load("/Rc/Interface/play.dwf"));
    ASSERT_TRUE(table_.Load("/Rc/Locale/MagicDesc0.ini"));
    ASSERT_TRUE(dic_.Load(&table_));
    ASSERT_TRUE(items_.Create(const_cast<char*>("/Rc/Locale/ItemDesc0.ini")));
    // The demo character: class 3, the three demo magics at level 1.
    hero_ = std::make_unique<EntChar>();
    hero_->SetID(1);
    hero_->GetStatus().byClass = 3;
    hero_->GetMagic().SetDic(&dic_);
    for (u32 id : {kFireBolt, kHeal, kQuakeMagic}) hero_->GetMagic().SetMagic(id, 1);

    _MagicBookPanelDesc book;
    book.pInterface = &ui_;
    book.pMagicDesc = &table_;
    book.pMagicDic = &dic_;
    ASSERT_TRUE(book_.Create(&book));
    _MagicSlotPanelDesc timed;
    timed.pInterface = &ui_;
    timed.pMagicDesc = &table_;
    ASSERT_TRUE(timed_.Create(&timed));
    ASSERT_TRUE(quick_.Create(&ui_));
  }
  void TearDown() override {
    quick_.Destroy();
    book_.Destroy();
    hero_.reset();
    ui_.Destroy();
    items_.Destroy();
    MgrRc::GetInst()->RemoveGp(ItemDic::kGroup);
    dic_.Clear();
    GlKernelTest::TearDown();
  }
  std::vector<u32> DrawFrame(const std::string& name) {
    SvrD3D* d3d = SvrD3D::GetInst();
    d3d->BeginScene();
    d3d->Clear(kMagicBackdrop);
    ui_.Render();
    std::vector<u32> frame = FinishFrame();
    EXPECT_EQ(frame.size(), 800u * 600u);
    EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, name + ".png", 800, 600, frame));
    return frame;
  }
  // The pixels of an element's 32 x 32 square that `looks` accepts.
  template <typename Looks>
  int CountIn(const std::vector<u32>& frame, u32 id, Looks looks) const {
    const Dwarf_T* element = ui_.Get_Deco(id);
    if (element == nullptr || frame.size() != 800u * 600u) return -1;
    const int left = element->GetOwner()->GetLeft() + element->GetX();
    const int top = element->GetOwner()->GetTop() + element->GetY();
    int n = 0;
    for (int y = top; y < top + 32; ++y) {
      for (int x = left; x < left + 32; ++x) n += looks(frame[static_cast<size_t>(y) * 800 + x]) ? 1 : 0;
    }
    return n;
  }
  static int Channel(u32 pixel, unsigned shift) { return static_cast<int>((pixel >> shift) & 0xFF); }
  static bool Near(u32 pixel, u32 colour, int tolerance) {
    for (unsigned shift : {16u, 8u, 0u}) {
      if (std::abs(Channel(pixel, shift) - Channel(colour, shift)) > tolerance) return false;
    }
    return true;
  }
  // The lock's gold, dimmed by the locked places' colour.
  static bool Gold(u32 pixel) { return Near(pixel, 0xFFA89048, 40); }

  HostLog host_;
  Interface ui_;
  PsrIni table_;
  MagicDic dic_;
  ItemDic items_;
  std::unique_ptr<EntChar> hero_;
  MagicBookPanel book_;
  MagicSlotPanel timed_;
  QuickSlotPanel quick_;
};

TEST_F(MagicSnapshotTest, TheBookTheQuickSlotsAndATimedMagic) {
  ui_.Get_Wnd(3000)->Set_Active(1);
  book_.SetElement(hero_.get(), 4);  // DARK: the fire bolt, and five more places
  quick_.SetMagicSlot(911, kFireBolt, &table_, 1);
  quick_.SetMagicSlot(912, kHeal, &table_, 1);
  quick_.SetMagicSlot(914, kQuakeMagic, &table_, 1);
  quick_.SetItemSlot(811, std::unique_ptr<EntItem>(items_.NewItem(kPotionType, kHealingPotion, 0, 0)));
  quick_.OnItemAdded(kPotionType, kHealingPotion);
  quick_.OnItemAdded(kPotionType, kHealingPotion);
  timed_.AddMagic(kHeal);
  const std::vector<u32> frame = DrawFrame("magic-book-dark");

  EXPECT_GT(CountIn(frame, 3101, [](u32 p) { return Near(p, 0xFFF06020, 40); }), 100) << "the fire bolt's icon";
  for (u32 id = 3102; id <= 3106; ++id) EXPECT_GT(CountIn(frame, id, Gold), 30) << id << " is locked";
  EXPECT_EQ(CountIn(frame, 3107, Gold), 0) << "the book has six places here";
  EXPECT_GT(CountIn(frame, 911, [](u32 p) { return Near(p, 0xFFF06020, 40); }), 100);
  EXPECT_GT(CountIn(frame, 912, [](u32 p) { return Near(p, 0xFFF0F0A0, 40); }), 100);
  EXPECT_EQ(CountIn(frame, 913, [](u32 p) { return Near(p, 0xFFF0F0A0, 40) || Near(p, 0xFFF06020, 40); }), 0);
  EXPECT_GT(CountIn(frame, 914, [](u32 p) { return Near(p, 0xFF907050, 30); }), 100);
  EXPECT_GT(CountIn(frame, 771, [](u32 p) { return Near(p, 0xFFF0F0A0, 40); }), 100) << "the heal acting";
  EXPECT_GT(CountIn(frame, 811, [](u32 p) { return Near(p, 0xFFD03030, 40); }), 30) << "the potion";
  EXPECT_EQ(quick_.GetItemSlot(811)->GetDupNum(), 3);
}

TEST_F(MagicSnapshotTest, TheMaterialBooksSecondCircle) {
  ui_.Get_Wnd(3000)->Set_Active(1);
  book_.SetElement(hero_.get(), 1);
  book_.SetCircle(hero_.get(), 2);  // the quake, and five more places
  const std::vector<u32> frame = DrawFrame("magic-book-material");
  EXPECT_GT(CountIn(frame, 3101, [](u32 p) { return Near(p, 0xFF907050, 30); }), 100) << "the quake's icon";
  for (u32 id = 3102; id <= 3106; ++id) EXPECT_GT(CountIn(frame, id, Gold), 30) << id << " is locked";
  EXPECT_EQ(CountIn(frame, 3107, Gold), 0);
  // Closing the book page empties every place.
  book_.Reset();
  const std::vector<u32> empty = DrawFrame("magic-book-reset");
  for (u32 id = 3101; id <= 3106; ++id) EXPECT_EQ(CountIn(empty, id, Gold), 0) << id;
}

// The bar shows the chosen magic in a plain image, which draws nothing for
// a picture whose origin is (0, 0): no demo magic's icon may sit there.
TEST_F(MagicSnapshotTest, EveryDemoMagicsIconCanShowAsTheChosenMagic) {
  for (u32 magic : {1u, 2u, 3u, 5u, 7u, 8u, 9u}) {
    SCOPED_TRACE(magic);
    const std::string section = "Magic_" + std::to_string(magic) + "_0";
    int x = 0, y = 0;
    ASSERT_TRUE(table_.GetValueInt(x, section, "IconNormalX"));
    ASSERT_TRUE(table_.GetValueInt(y, section, "IconNormalY"));
    EXPECT_FALSE(x == 0 && y == 0) << "the icon sits at the atlas's origin";
  }
}

}  // namespace
