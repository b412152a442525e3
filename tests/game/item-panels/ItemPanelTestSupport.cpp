/*
 * Provides the shared fixture for the item-panel tests. Before the engine starts, it copies the
 * demo interface, item and font data and writes a config file and an item catalogue. In each test
 * it then loads that catalogue and the play layout, builds items and characters from the
 * catalogue, reads what the layout's elements show and renders frames. The fixture methods read
 * dic_ or ui_, so they need SetUp to have finished. TearDown releases the layout, the catalogue
 * and its resource group before the base fixture shuts the engine down.
 */
#include "ItemPanelTestSupport.h"

#include <cstdlib>
#include <vector>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "ItemWriters.h"
#include "MgrRc.h"
#include "SvrD3D.h"
#include "png_file.h"

namespace item_panels {

namespace {

// The clear colour for every rendered frame, so pixels that nothing draws on compare equal between
// frames.
constexpr u32 kBackdrop = 0xFF304050;

// Builds the catalogue text with one entry per ItemId: its name, icon picture, parm0 and stack
// value. Only the pouch sets parm0, and only the potion and the scroll set stack.
std::string Catalogue() {
  const struct {
    ItemId what;
    const char* name;
    int picture, parm0, stack;
  } kItems[] = {{kHelmet, "Iron Helmet", 3, 0, 0},  {kSword, "Short Sword", 0, 1, 0},
                {kGreatSword, "Great Sword", 0, 2, 0}, {kWarAxe, "War Axe", 0, 3, 0},
                {kShield, "Round Shield", 1, 0, 0},   {kFace, "Light Face", 2, 0, 0},
                {kArmour, "Chain Armour", 2, 0, 0},   {kTrousers, "Grey Trousers", 2, 0, 0},
                {kHood, "Cloth Hood", 3, 0, 0},       {kRing, "Bone Ring", 9, 0, 0},
                {kPotion, "Healing Potion", 4, 0, 20}, {kCharm, "Lucky Charm", 8, 0, 0},
                {kPouch, "Pouch", 7, 16, 0},          {kScroll, "Town Scroll", 10, 0, 10},
                {kGold, "Gold", 6, 0, 0}};
  std::vector<itemwrite::IconItem> items;
  for (const auto& item : kItems) {
    items.push_back({item.what.type, item.what.id, item.name, item.picture, item.parm0, item.stack});
  }
  itemwrite::IniDoc doc;
  itemwrite::AddItemPublic(doc, 0, 8, 100, 101, 0, 0);
  itemwrite::AddIconItems(doc, items);
  return doc.Text();
}

}  // namespace

// Compares red, green and blue one channel at a time and ignores bits 24 to 31. A single channel
// off by more than the tolerance fails the match. For example, 0x00102030 against 0x00182030 with
// tolerance 8 differs by 8 in red and still matches.
bool NearColour(u32 pixel, u32 expected, int tolerance) {
  for (unsigned shift : {16u, 8u, 0u}) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

// Counts the near-colour pixels in the half-open box from left to right and from top to bottom,
// reading the frame row-major at 800 pixels a row.
int CountNear(const std::vector<u32>& frame, int left, int top, int right, int bottom, u32 colour, int tolerance) {
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) n += NearColour(frame[static_cast<size_t>(y) * 800 + x], colour, tolerance);
  }
  return n;
}

void ItemPanelTest::BeforeStart() {
  CopyDemoData({"Rc/Interface", "Rc/Item", "Rc/Font"});
  WriteEtxText("Varnoth.cfg", "[System]\r\nFontDesc = /Rc/Font/FontDesc.ini\r\n");
  WriteEtxText("Rc/Locale/ItemDesc0.ini", Catalogue());
}

void ItemPanelTest::SetUp() {
  GlKernelTest::SetUp();
  if (HasFatalFailure()) return;
  dic_ = std::make_unique<ItemDic>();
  // The const_cast is needed because Create takes a non-const char pointer.
  ASSERT_TRUE(dic_->Create(const_cast<char*>("/Rc/Locale/ItemDesc0.ini")));
  ASSERT_TRUE(ui_.Create(&frame_, &host_, 0));
  ui_.Load("/Rc/Interface/play.dwf");
  // The layout's window 2000 serves as the sign that play.dwf loaded.
  ASSERT_NE(ui_.Get_Wnd(2000), nullptr) << "no play layout";
}

void ItemPanelTest::TearDown() {
  ui_.Destroy();
  dic_.reset();
  // Drops the catalogue's group from the shared resource manager, so the next test's catalogue is
  // created anew.
  MgrRc::GetInst()->RemoveGp(ItemDic::kGroup);
  GlKernelTest::TearDown();
}

std::unique_ptr<EntItem> ItemPanelTest::Make(ItemId what, u16 price) const {
  std::unique_ptr<EntItem> item(dic_->NewItem(what.type, what.id, 0, 1));
  // A price of 0 means no price was given, so the catalogue item is left as created.
  if (item != nullptr && price != 0) item->SetPrice(price);
  return item;
}

std::unique_ptr<EntItem> ItemPanelTest::MakeAt(ItemId what, u8 bag, u32 position) const {
  std::unique_ptr<EntItem> item = Make(what);
  // OnChgSlot records the bag and position on the item; tests read them back with GetBagNumber and
  // GetSlotIndex.
  if (item != nullptr) item->OnChgSlot(bag, position);
  return item;
}

std::unique_ptr<EntChar> ItemPanelTest::MakeCharacter() {
  auto character = std::make_unique<EntChar>();
  CharEquip& equip = character->GetEquip();
  equip.Init(dic_.get(), nullptr, nullptr);
  equip.CreateBagAt(1, kPouch.type, kPouch.id);
  equip.CreateBagAt(2, kPouch.type, kPouch.id);
  return character;
}

EntItem* ItemPanelTest::Shown(u32 id) const {
  const Dwarf_T* element = ui_.Get_Deco(id);
  // Yields null when the element shows nothing or shows something that is not an EntItem.
  return element != nullptr ? dynamic_cast<EntItem*>(element->Get_Item()) : nullptr;
}

u32 ItemPanelTest::Colour(u32 id) const {
  const Dwarf_T* element = ui_.Get_Deco(id);
  return element != nullptr ? element->GetColor() : 0;
}

std::string ItemPanelTest::Text(u32 id) const {
  const Dwarf_T* element = ui_.Get_Deco(id);
  return element != nullptr ? element->GetText() : "(missing)";
}

std::vector<u32> ItemPanelTest::DrawWindows(const std::vector<u32>& windows, const std::string& name) {
  for (u32 id : windows) {
    if (Dwarf_W* window = ui_.Get_Wnd(id)) window->Set_Active(1);
  }
  SvrD3D* d3d = SvrD3D::GetInst();
  // Item slots draw their icon and their stack count in two passes.
  std::vector<u32> frame;
  // Only the second pass's frame is kept, so both passes have drawn before any pixel is read.
  for (int pass = 0; pass < 2; ++pass) {
    d3d->BeginScene();
    d3d->Clear(kBackdrop);
    ui_.Render();
    frame = FinishFrame();
  }
  EXPECT_EQ(frame.size(), 800u * 600u);
  if (!name.empty()) {
    // The frame is saved only when a name is given, as name.png in the snapshot directory.
    EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, name + ".png", 800, 600, frame));
  }
  return frame;
}

}  // namespace item_panels
