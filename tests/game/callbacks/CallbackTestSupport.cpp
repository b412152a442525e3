/*
 * Builds the play fixture. `BeforeStart` copies demo data and then writes its own interface layout
 * and item and magic catalogues over it. `SetUp` loads the game data, replaces two `SvrEnv`
 * settings, creates `L003_Map` with its dictionaries pointing into `data_`, and makes the own
 * character enter the main interface. The helpers create catalogue items, place them in bags and
 * their mirroring elements, or hand them to the cursor, and read the message box. `TearDown` ends
 * the server, frees the cursor's item, destroys the play logic before the data it points into, and
 * restores the settings.
 */
#include "CallbackTestSupport.h"

#include <filesystem>

#include "ConfigTestSupport.h"
#include "Cursor.h"
#include "DemoLevels.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "ItemWriters.h"
#include "Kernel.h"
#include "LoadingScr.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "RequestCheck.h"
#include "UiTestSupport.h"
#include "corvant/Corvant.h"
#include "platform/sys/clock.h"

namespace {

// Emits one layout line per id from first to last: 32-pixel elements on a 34-pixel grid. For
// example, with 2111..2126 in 4 columns, 2116 is i=5 and sits at 4+34=38, 80+34=114.
std::string Slots(const char* kind, u32 first, u32 last, int x0, int y0, int columns) {
  std::string lines;
  for (u32 id = first; id <= last; ++id) {
    const int i = static_cast<int>(id - first);
    lines += "  element " + std::string(kind) + " " + std::to_string(id) + " pos=" +
             std::to_string(x0 + 34 * (i % columns)) + "," + std::to_string(y0 + 34 * (i / columns)) +
             " size=32,32 colour=0xFFFFFFFF flags=1,0,1,0\n";
  }
  return lines;
}

// The play layout with the elements the callbacks read and write.
std::string CallbackLayout() {
  std::string s;
  s += "window 100 flags=4 active=1 size=800,60 pos=0,540 colour=0x00FFFFFF\n";
  s += Slots("itemslot", 811, 813, 490, 6, 3);
  s += Slots("image", 911, 916, 600, 6, 6);
  s += "  element hgauge 10011 pos=8,8 size=100,8 colour=0xFFD03030\n";
  s += "  element hgauge 10012 pos=8,20 size=100,8 colour=0xFF3030D0\n";
  s += "  element hgauge 10013 pos=8,32 size=100,8 colour=0xFF30D030\n";
  s += "  element number 10031 pos=120,8\n  element number 10032 pos=120,20\n  element number 10033 pos=120,32\n";
  s += "  element hgauge 805 pos=8,50 size=400,4 colour=0xFFFFFF00\n";
  // Three chat rows: a page is three lines.
  s += "window 630 flags=0 active=1 size=380,53 pos=0,380 colour=0x00FFFFFF\n";
  s += "window 6 flags=12 active=0 size=380,24 pos=0,516 colour=0x00FFFFFF\n";
  s += "  element button 615 pos=2,2 size=20,20 colour=0xFFFFFFFF flags=1,0,0,0\n";
  s += "  element text 604 pos=28,4 colour=0xFFFFFFFF text=\" \"\n";
  s += "window 990 flags=8 active=0 size=200,44 pos=300,4 colour=0x00FFFFFF\n";
  s += "  element hgauge 991 pos=8,8 size=184,10 colour=0xFFD03030\n";
  s += "window 998 flags=9 active=0 tex=\"/Rc/Interface/Frame.png\" titlebar=24 size=300,110 pos=250,250 "
       "title=\"Message\"\n";
  s += "  element text 113 pos=20,40 colour=0xFFFFFFFF\n";
  s += "  element textbutton 116 pos=120,80 size=60,16 colour=0xFFE0E0E0 flags=1,0,0,0 text=\"OK\"\n";
  s += "window 1000 flags=9 active=0 size=260,300 pos=20,60 colour=0x00FFFFFF\n";
  s += "  element text 1122 pos=100,126 colour=0xFFFFFFFF text=\"20\"\n";
  s += "window 2000 flags=9 active=0 size=260,300 pos=520,200 colour=0x00FFFFFF\n";
  s += Slots("itemslot", 2011, 2020, 4, 4, 5);
  s += Slots("itemslot", 2111, 2126, 4, 80, 4);
  s += "window 2500 flags=9 active=0 size=200,70 pos=300,250 colour=0x00FFFFFF\n";
  s += "  element text 2506 pos=16,40 colour=0xFFFFFF80 text=\" \"\n";
  s += "window 5900 flags=9 active=0 size=240,260 pos=20,60 colour=0x00FFFFFF\n";
  s += "  element text 5116 pos=8,8 colour=0xFFFFFFFF\n";
  s += "window 5901 flags=9 active=0 size=200,90 pos=260,60 colour=0x00FFFFFF\n";
  s += "window 9400 flags=9 active=0 size=300,300 pos=250,80 colour=0x00FFFFFF\n";
  s += Slots("itemslot", 9461, 9470, 4, 120, 5);
  s += "  element button 9484 pos=200,260 size=40,16 colour=0xFFFFFFFF flags=1,0,0,0\n";
  s += "window 9600 flags=9 active=0 size=160,70 pos=0,0 colour=0x00FFFFFF\n";
  s += "  element text 9621 pos=4,4 colour=0xFFFFFFFF text=\"Rival\"\n";
  s += "window 9700 flags=9 active=0 size=500,400 pos=150,60 colour=0x00FFFFFF\n";
  s += "window 12000 flags=9 active=0 size=300,320 pos=480,60 colour=0x00FFFFFF\n";
  s += Slots("itemslot", 12121, 12160, 4, 4, 8);
  return s;
}

// Each row becomes one item: its kind, number, stack limit (`enableDup`) and `parm0`. The kind 16
// rows carry the number of the magic they teach in `parm0`.
void WriteCallbackCatalogues() {
  itemwrite::IniDoc items;
  itemwrite::AddItemPublic(items, 0, 99, 100, 101, 0, 0);
  struct Row {
    int type, id, dup, parm0;
  };
  const Row rows[] = {{13, 1, 10, 0}, {13, 2, 10, 0}, {10, 3, 0, 0}, {10, 8, 0, 0}, {18, 1, 10, 0},
                      {16, 1, 0, 1},  {16, 2, 0, 2},  {14, 0, 0, 0},  {5, 1, 0, 0},  {12, 1, 0, 12}, {1, 0, 0, 0}};
  for (const Row& r : rows) {
    itemwrite::ItemEntry e;
    e.type = r.type;
    e.id = r.id;
    e.name = "Item";
    e.enableDup = r.dup;
    e.parm0 = r.parm0;
    itemwrite::AddItem(items, e);
  }
  // Rarities: number 5 has the value the scroll identifies, number 6 another.
  items.Add("Rare_5").Set("Value", 3);
  items.Add("Rare_6").Set("Value", 4);
  // Runs after `CopyDemoData`, so it replaces the copied demo catalogue.
  WriteEtx("Rc/Locale/ItemDesc0.ini", items.Text());

  itemwrite::IniDoc magic;
  const struct {
    int id;
    const char* name;
    const char* action;
    int effType, effIndex;
  } magics[] = {{1, "Bolt", "TARGET", 0, 3}, {2, "Duel", "TARGET", 3, 4}, {3, "Arrow", "TARGET", 1, 5},
                {4, "Storm", "RANGE", 0, 6}};
  // Arrow's effect type of 1 is the flying kind the header describes; the others are 0 or 3.
  for (const auto& m : magics) {
    itemwrite::MagicEntry e;
    e.id = m.id;
    e.name = m.name;
    e.action = m.action;
    e.effType = m.effType;
    e.effIndex = m.effIndex;
    itemwrite::AddMagic(magic, e);
  }
  // Class 1 (section Job2) learns Bolt up to level 3 and never Duel; Bolt
  // asks 10 at level 0, 15 at level 1 and 50 at level 2.
  magic.Add("Job2").Set("Magic_1_0", 3).Set("Magic_2_0", 0).Set("Magic_3_0", 2);
  magic.Add("Lv0").Set("MATERIAL_1", 10);
  magic.Add("Lv1").Set("MATERIAL_1", 15);
  magic.Add("Lv2").Set("MATERIAL_1", 50);
  WriteEtx("Rc/Locale/MagicDesc0.ini", magic.Text());
}

}  // namespace

void CallbackTest::BeforeStart() {
  // The configuration brings the system messages and the font.
  CopyDemoData({"Varnoth.cfg", "Rc/Font", "Rc/Interface", "Rc/Locale", "Rc/Land", "Rc/World", "Rc/Sfx", "Rc/Weather.ini", "Rc/BGM"});
  std::filesystem::create_directories("Logics/L003_Map");
  WriteEntCharGameData();
  WriteCallbackCatalogues();
  WriteBytesTo("Rc/Interface/play.dwf", BytesOf(LayoutOf(CallbackLayout())));
}

void CallbackTest::SetUp() {
  GlKernelTest::SetUp();
  // An `ASSERT` in the base `SetUp` only leaves that function, so the failure has to be checked
  // here.
  if (HasFatalFailure()) return;
  LoadEntCharGameData(*data_);
  if (HasFatalFailure()) return;
  SvrEnv* env = SvrEnv::GetInst();
  // Both originals are kept and restored in `TearDown`, so later tests see the environment
  // unchanged.
  script_ = env->m_strRunScript;
  initLevel_ = env->m_nInitLevel;
  env->m_strRunScript = "None";
  env->m_nInitLevel = -1;

  // These dictionaries point into `data_`, which is why `TearDown` resets `play_` before freeing
  // the data.
  play_ = std::make_unique<L003_Map>();
  play_->SetPsrCd(0, data_->pc);
  play_->SetPsrCd(1, data_->npc);
  play_->SetItemDic(&data_->items);
  play_->SetEffectDic(&data_->effects);
  play_->SetMagicDic(&data_->magic);
  play_->SetDynEffIni(&data_->dynEff);
  play_->SetChDesc(&data_->chDesc);
  play_->SetMagicDesc(&data_->magicDesc);
  _LogicDesc desc;
  desc.pParent = &frame_;
  desc.nRight = 800;
  desc.nBottom = 600;
  desc.nLogic = 3;
  ASSERT_TRUE(play_->Create(&desc));
  // The own character: class 1 (shape byte 2), gender 1, in the village.
  play_->OnProtocolCharacterShapeData(kMyId, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      demo_levels::kVillageMap, 0.0f, 0.0f, 0.0f, "Me");
  ASSERT_NE(play_->GetMyChar(), nullptr);
  play_->OnProtocolMainInterfaceEnter(kMyId, 0.0f, 0.0f, 0.0f);
  LoadingScr::GetInst()->Destroy();
  Me().GetStatus().SetMoney(kStartMoney);
  // The attribute the magic rules compare, as the status window shows it.
  Me().GetStatus().dwValue[2] = 20;
  // Keeps the shown attribute text in step with the status value just set.
  SetText(1122, "20");
  // Closes anything setup showed, so each test starts with `Shown()` returning "".
  CloseMessage();
  // Refusals are told apart by their texts.
  ASSERT_EQ(SysMsg(66), "This item cannot be stored or traded.");
}

void CallbackTest::TearDown() {
  // The server is ended first, before the play logic it talks to is destroyed.
  play_requests::End(server_);
  Cursor* cursor = Cursor::GetInst();
  if (cursor != nullptr) {
    // The carried item is taken into a `unique_ptr` and freed here, since `Carry` handed it to the
    // cursor as a raw pointer.
    std::unique_ptr<EntItem> left(cursor->GetItem());
    cursor->Clear();
  }
  play_.reset();
  if (data_ != nullptr) FreeEntCharGameData(*data_);
  data_.reset();
  SvrEnv::GetInst()->m_strRunScript = script_;
  SvrEnv::GetInst()->m_nInitLevel = initLevel_;
  LoadingScr::GetInst()->Destroy();
  GlKernelTest::TearDown();
  DrainQuit();
}

std::unique_ptr<EntItem> CallbackTest::NewItem(u16 kind, u16 number, u8 count) {
  // Every item is created with rarity 0 and identified; if creation fails, the failure is recorded
  // and null is returned with no count set.
  std::unique_ptr<EntItem> item(data_->items.NewItem(kind, number, 0, 1));
  EXPECT_NE(item, nullptr) << kind << "/" << number;
  if (item != nullptr) item->SetDupNum(count);
  return item;
}

std::unique_ptr<EntItem> CallbackTest::NewRareItem(u16 kind, u16 number, u32 rare, u8 identified) {
  std::unique_ptr<EntItem> item(data_->items.NewItem(kind, number, rare, identified));
  EXPECT_NE(item, nullptr) << kind << "/" << number;
  return item;
}

EntItem* CallbackTest::Give(u8 bag, u8 place, u16 kind, u16 number, u8 count) {
  // A failed creation reaches `Put` as null and comes back as null.
  return Put(bag, place, NewItem(kind, number, count));
}

EntItem* CallbackTest::Put(u8 bag, u8 place, std::unique_ptr<EntItem> item) {
  if (item == nullptr) return nullptr;
  item->SetBagNumber(bag);
  EntItem* held = Me().GetEquip().InsertItem(bag, place, item);
  EXPECT_NE(held, nullptr);
  // Bag 0 shows in 2011+place and any other bag in 2111+place, so bag 1, place 3 is element 2114.
  // Nothing is shown when the layout lacks that element.
  if (Dwarf_T* element = Play().GetInterface().Get_Deco((bag == 0 ? 2011u : 2111u) + place)) element->Set_Item(held);
  return held;
}

EntItem* CallbackTest::Carry(std::unique_ptr<EntItem> item) {
  // Ownership passes to the cursor; `TearDown` frees whatever is still carried.
  EntItem* raw = item.release();
  Cursor::GetInst()->SetItem(raw);
  return raw;
}

EntItem* CallbackTest::Carried() const { return Cursor::GetInst()->GetItem(); }

std::string CallbackTest::Shown() const {
  const Dwarf_W* box = play_->GetInterface().Get_Wnd(L003_Map::kMessageWindow);
  const Dwarf_T* text = play_->GetInterface().Get_Deco(L003_Map::kMessageText);
  return box != nullptr && box->IsActive() && text != nullptr ? text->GetText() : "";
}

std::string CallbackTest::SysMsg(u32 n) const { return SvrEnv::GetInst()->GetSysMsg(n); }

void CallbackTest::CloseMessage() {
  if (Dwarf_W* box = play_->GetInterface().Get_Wnd(L003_Map::kMessageWindow)) box->Set_Active(0);
}

void CallbackTest::Kill() { Me().OnProtocolHPShort(); }

void CallbackTest::SetText(u32 id, const char* text) {
  if (Dwarf_T* element = play_->GetInterface().Get_Deco(id)) element->Set_Text(text);
}

void CallbackTest::ExpectRequests(const std::vector<peers::Bytes>& frames) {
  play_requests::Expect(server_, frames, play_.get());
}

::testing::AssertionResult CallbackTest::RequestsArrived() { return play_requests::Arrived(server_.get()); }

::testing::AssertionResult CallbackTest::NothingSent() { return play_requests::NothingSent(server_.get()); }

itemwrite::IniDoc IconCatalogue(const std::vector<itemwrite::IconItem>& items) {
  itemwrite::IniDoc doc;
  itemwrite::AddItemPublic(doc, 0, 99, 100, 101, 0, 0);
  itemwrite::AddIconItems(doc, items);
  return doc;
}

void CallbackTest::UseDemoItemWindows(const std::string& catalogue) {
  // The generated layout is removed first, so the demo play.dwf takes its place.
  std::filesystem::remove(PathOf("Rc/Interface/play.dwf"));
  CopyDemoData({"Rc/Interface/play.dwf", "Rc/Item"});
  WriteEtx("Rc/Locale/ItemDesc0.ini", catalogue);
}

EntItem* CallbackTest::Slot(u32 id) const {
  const Dwarf_T* element = play_->GetInterface().Get_Deco(id);
  // Null both for a missing element and for one holding something that is not an `EntItem`.
  return element != nullptr ? dynamic_cast<EntItem*>(element->Get_Item()) : nullptr;
}

std::vector<u32> CallbackTest::DrawWindows() {
  SvrD3D* d3d = SvrD3D::GetInst();
  // Draws only the interface over a plain `kBackdrop` clear, and `FinishFrame` returns the pixels.
  d3d->BeginScene();
  d3d->Clear(kBackdrop);
  play_->GetInterface().Render();
  return FinishFrame();
}
