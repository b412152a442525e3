/*
 * Builds the text the magic panel tests load, and starts and stops the engine around each test.
 * SetUp starts the kernel and creates the interface. It then loads a layout built by LayoutText,
 * writes and loads the table from MagicTableText, and builds the catalogue from that table. Last
 * it makes character 77 of class 2, whose magic list reads the catalogue. TearDown releases the
 * character first and the kernel last. MagicAt, KindAt and IsLocked look an element up by id and
 * give a sentinel or false when the layout lacks it.
 */
#include "MagicPanelsTestSupport.h"

#include "Dwarf_T.h"
#include "Kernel.h"
#include "PlayTestSupport.h"
#include "panel/MagicBookPanel.h"

namespace magic_test {

namespace {

// Writes one section headed Magic_<id>_0. A null name leaves out the Name line, which is how
// kNameless gets a section that the tests treat as describing no magic.
std::string Magic(u32 id, const char* name, const char* type, int circle) {
  std::string text = "[Magic_" + std::to_string(id) + "_0]\n";
  if (name != nullptr) text += std::string("Name = ") + name + "\n";
  return text + "Type = " + type + "\nCircle = " + std::to_string(circle) + "\n";
}

// Lays out `count` elements with consecutive ids in a grid four wide, element i at x + step*(i%4),
// y + step*(i/4). For the bag row (first 2111, step 36), 2115 is i = 4 and sits at 40,76. A step
// of 0 puts every element on one point.
std::string Row(const char* kind, u32 first, u32 count, int x, int y, int step) {
  std::string text;
  for (u32 i = 0; i < count; ++i) {
    text += std::string("  element ") + kind + " " + std::to_string(first + i) + " pos=" +
            std::to_string(x + step * static_cast<int>(i % 4)) + "," + std::to_string(y + step * static_cast<int>(i / 4)) +
            " size=32,32 colour=0x00FFFFFF\n";
  }
  return text;
}

// Window 100 holds item slots 811-813, magic slots 911-916 and timed slots 771-774. Window 2000
// holds bag slots 2111-2126, and window 3000 holds 17 images, 3101-3117.
std::string LayoutText() {
  return "window 100 size=800,60 pos=0,540\n" + Row("itemslot", 811, 3, 490, 6, 36) + Row("image", 911, 6, 600, 6, 0) +
         Row("image", 771, 4, 304, 26, 0) + "window 2000 size=260,300 pos=520,200\n" +
         Row("itemslot", 2111, 16, 40, 40, 36) + "window 3000 size=260,300 pos=280,60\n" +
         Row("image", 3101, 17, 50, 90, 40);
}

}  // namespace

std::string MagicTableText() {
  // Spark alone gets name details; the quick slot shows NameDetail0 at level 1 and NameDetail1 at
  // level 2.
  std::string text = Magic(kSpark, "Spark", "MATERIAL", 1) + "NameDetail0 = \"Spark one\"\nNameDetail1 = \"Spark two\"\n" +
                     Magic(kStone, "Stone", "MATERIAL", 1) + Magic(kQuake, "Quake", "MATERIAL", 2) +
                     Magic(kCalm, "Calm", "SPIRIT", 1) + Magic(kGlow, "Glow", "LIGHT", 1) +
                     Magic(kShade, "Shade", "DARK", 1) + Magic(kNameless, nullptr, "DARK", 1);
  // Eighteen DARK circle-3 magics, ids 20 through 37, all named Horde.
  for (u32 i = 0; i < kHordeSize; ++i) text += Magic(kFirstHorde + i, "Horde", "DARK", 3);
  // DARK_1 = 40 and DARK_3 = 30 ask for more places than window 3000 has images.
  return text + "[Job3]\nMATERIAL_1 = 5\nSPIRIT_1 = 2\nDARK_1 = 40\nDARK_3 = 30\n";
}

std::unique_ptr<EntItem> MakeItem(u16 kind, u16 number, u16 count) {
  auto item = std::make_unique<EntItem>();
  // The count goes first, then kind and number; the last three arguments are fixed.
  item->OnProtocolMainInterfaceInventoryData(count, kind, number, 0, 0, 1);
  return item;
}

}  // namespace magic_test

void MagicPanelTest::SetUp() {
  KernelTestDir::SetUp();
  // Each ASSERT leaves SetUp at its first failure, so derived fixtures check HasFatalFailure
  // before building on it.
  ASSERT_TRUE(Kernel::Init(nullptr));
  ASSERT_TRUE(ui_.Create(nullptr, &host_, 0));
  ASSERT_TRUE(LoadLayoutText(ui_, "Magic.dwf", magic_test::LayoutText()));
  // The file must exist before table_.Load, and dic_ is built from the loaded table, so these
  // three steps keep this order.
  WriteEtxText("Rc/Locale/MagicDesc0.ini", magic_test::MagicTableText());
  ASSERT_TRUE(table_.Load("/Rc/Locale/MagicDesc0.ini"));
  ASSERT_TRUE(dic_.Load(&table_));
  hero_ = std::make_unique<EntChar>();
  hero_->SetID(magic_test::kCharacterId);
  hero_->GetStatus().byClass = magic_test::kClass;
  hero_->GetMagic().SetDic(&dic_);
}

void MagicPanelTest::TearDown() {
  // The character goes first because its magic list points at dic_, which is cleared below.
  hero_.reset();
  ui_.Destroy();
  dic_.Clear();
  Kernel::Uninit();
  KernelTestDir::TearDown();
}

u32 MagicPanelTest::MagicAt(u32 id) const {
  const Dwarf_T* element = Deco(id);
  // 0xFFFFFFFF marks a missing element, so it never equals 0, which an empty slot reads.
  return element != nullptr ? element->Get_Magic() : 0xFFFFFFFF;
}

u8 MagicPanelTest::KindAt(u32 id) const {
  const Dwarf_T* element = Deco(id);
  return element != nullptr ? element->GetKind() : 0xFF;
}

bool MagicPanelTest::IsLocked(u32 id) const {
  const Dwarf_T* element = Deco(id);
  // Requires the locked colour and a first texture coordinate of u 0 and v equal to the locked
  // picture's row over 255; any other image counts as not locked.
  return element != nullptr && element->GetKind() == DecoKind::kImage &&
         element->GetColor() == MagicBookPanel::kLockedColour && element->GetU(0) == 0.0f &&
         element->GetV(0) == MagicBookPanel::kLockedPictureY / 255.0f;
}
