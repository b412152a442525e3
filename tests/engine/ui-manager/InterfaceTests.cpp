// The interface manager: the layout with its backup (nothing good is ever
// lost to a damaged file), the locale texts, the player's layout saved at
// the end of play, and the light overlay's colours.
#include <gtest/gtest.h>

#include <filesystem>

#include "DwarfText.h"
#include "Interface.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "Logic.h"
#include "SvrEnv.h"
#include "UiTestSupport.h"
#include "platform/app/frame_window.h"

namespace {

const char* const kPlay = R"(order 2 0 1
window 10 size=200,100 pos=10,10 title="Bag"
  element button 11 state=1 pos=5,5 size=20,20
  element text 12 pos=5,40 text="Gold"
window 20 size=200,100 pos=50,50 title="Magic"
  element button 3011 state=1 pos=5,5 size=20,20
  element itemslot 811 pos=40,5 size=32,32
window 30 flags=8 active=0 size=100,100 pos=90,90 title="Hidden"
)";

class InterfaceTest : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    ASSERT_TRUE(Kernel::Init(nullptr));
    ASSERT_TRUE(ui_.Create(nullptr, &host_, 0));
  }
  void TearDown() override {
    ui_.Destroy();
    Kernel::Uninit();
    KernelTestDir::TearDown();
  }
  static std::vector<u8> Damaged(std::vector<u8> bytes) {
    bytes[0] = 0x57;  // the mark
    return bytes;
  }
  std::vector<std::string> ErrorLines() const { return LogTexts(PathOf("Varnoth.err")); }

  HostLog host_;
  Interface ui_;
};

std::vector<u32> Ids(const Interface& ui) {
  std::vector<u32> ids;
  for (u32 index : ui.GetOrder()) ids.push_back(ui.GetWindow(index)->Get_ID());
  return ids;
}

TEST_F(InterfaceTest, ALayoutShowsEveryWindowInItsOrderAndHidesFlaggedOnes) {
  WriteBytesTo("Rc/Interface/Login.dwf", BytesOf(LayoutOf(kPlay)));
  ASSERT_TRUE(ui_.Load("/Rc/Interface/Login.dwf"));
  EXPECT_EQ(Ids(ui_), (std::vector<u32>{30, 10, 20}));
  EXPECT_TRUE(ui_.Get_Wnd(10)->IsActive());
  EXPECT_TRUE(ui_.Get_Wnd(20)->IsActive());
  EXPECT_FALSE(ui_.Get_Wnd(30)->IsActive());
  // Only the play layout keeps a backup.
  EXPECT_FALSE(PathExists("Rc/Interface/backup.dwf"));
}

TEST_F(InterfaceTest, LoadingThePlayLayoutWritesItsBackup) {
  const std::vector<u8> bytes = BytesOf(LayoutOf(kPlay));
  WriteBytesTo("Rc/Interface/play.dwf", bytes);
  ASSERT_TRUE(ui_.Load("/Rc/Interface/play.dwf"));
  EXPECT_EQ(ReadBytesFrom("Rc/Interface/backup.dwf"), bytes);
}

// A picture that cannot be loaded (a patch under way) is drawn with the
// default texture, but the layout keeps the name the file gave: the backup
// written at once and the player's layout saved at the end of play both
// still name it.
TEST_F(InterfaceTest, APictureThatCannotBeLoadedKeepsItsNameInBothCopies) {
  const std::vector<u8> bytes = BytesOf(LayoutOf(R"(window 10 size=200,100 pos=10,10 tex="/Rc/Interface/patched.png"
  element image 11 pos=5,5 size=20,20 tex="/Rc/Interface/patched.png" origin0=1,1
  element text 12 pos=5,40 text="Gold"
)"));
  WriteBytesTo("Rc/Interface/play.dwf", bytes);
  ASSERT_TRUE(ui_.Load("/Rc/Interface/play.dwf"));
  ASSERT_NE(ui_.Get_Deco(11)->GetTex(), nullptr) << "the default stands in";
  EXPECT_EQ(ui_.Get_Deco(11)->GetTexName(), "/Rc/Interface/patched.png");
  EXPECT_EQ(ui_.Get_Wnd(10)->GetTexName(), "/Rc/Interface/patched.png");
  EXPECT_EQ(ReadBytesFrom("Rc/Interface/backup.dwf"), bytes);
  ASSERT_TRUE(ui_.SaveUser());
  EXPECT_EQ(ReadBytesFrom("Rc/Interface/play.dwf"), bytes);
}

// A message box the player must answer stays above every window shown after
// it, in the drawing and for clicks, until it is hidden.
TEST_F(InterfaceTest, ABoxKeptOnTopStaysAboveWindowsShownAfterIt) {
  WriteBytesTo("Rc/Interface/Login.dwf", BytesOf(LayoutOf(R"(window 10 size=300,200 pos=100,100 title="Help"
window 998 flags=8 active=0 size=200,100 pos=150,150 title="Message"
  element textbutton 116 pos=10,10 size=60,16 flags=1,0,0,0 text="OK"
window 20 flags=8 active=0 size=300,200 pos=120,120 title="Loot"
)")));
  ASSERT_TRUE(ui_.Load("/Rc/Interface/Login.dwf"));
  ui_.KeepOnTop(998);
  ui_.Get_Wnd(998)->Set_Active(1);
  ui_.Get_Wnd(20)->Set_Active(1);  // opened after the box
  ui_.Get_Wnd(10)->Set_Active(1);
  EXPECT_EQ(Ids(ui_), (std::vector<u32>{20, 10, 998}));
  // A click on the box's button reaches it, not the windows under it.
  const plat::win::Point button{150 + 15, 150 + 15};
  EXPECT_EQ(ui_.WindowAt(button)->Get_ID(), 998u);
  EXPECT_TRUE(ui_.OnLButtonDown(0, button));
  EXPECT_TRUE(ui_.OnLButtonUp(0, button));
  EXPECT_EQ(host_.TakeCalls(), (std::vector<std::string>{"OnLBDn(1,116,5)", "OnLBUp(0,116,5)"}));
  // Hidden, it holds nothing down: the next window shown goes on top.
  ui_.Get_Wnd(998)->Set_Active(0);
  ui_.Get_Wnd(20)->Set_Active(1);
  EXPECT_EQ(Ids(ui_).back(), 20u);
  EXPECT_EQ(ui_.WindowAt(button)->Get_ID(), 20u);
}

// Which file a load takes, and what becomes of the backup.
TEST_F(InterfaceTest, DamagedOrMissingLayoutsNeverCostTheGoodCopy) {
  const std::vector<u8> good = BytesOf(LayoutOf(kPlay));
  const std::vector<u8> other = BytesOf(LayoutOf("window 77 size=50,50"));
  const std::vector<u8> cut(good.begin(), good.begin() + 300);  // inside the first window
  struct Case {
    const char* name;
    const std::vector<u8>* play;    // null: no file
    const std::vector<u8>* backup;  // null: no file
    bool loaded;                    // what Load answers
    u32 window;                     // a window the manager then has (0: still window 5 only)
    const std::vector<u8>* backupAfter;  // null: no file
    const char* log;                // "": the load writes no line of its own
  };
  const std::vector<u8> damagedGood = Damaged(good), damagedOther = Damaged(other);
  const Case cases[] = {
      {"both whole", &good, &other, true, 10, &good, ""},
      {"play missing", nullptr, &good, true, 10, &good, ""},
      {"play damaged", &damagedOther, &good, true, 10, &good, ""},
      {"play cut, backup whole", &cut, &other, true, 77, &other, "play.dwf ends inside window 0"},
      {"play damaged, no backup", &damagedOther, nullptr, false, 0, nullptr, "play.dwf isn't DWF format or version"},
      {"neither there", nullptr, nullptr, false, 0, nullptr, "Can not find /Rc/Interface/play.dwf (Interface->Load)"},
      {"play cut, backup damaged", &cut, &damagedGood, false, 0, &damagedGood, "play.dwf ends inside window 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("Rc/Interface");
    if (c.play != nullptr) WriteBytesTo("Rc/Interface/play.dwf", *c.play);
    if (c.backup != nullptr) WriteBytesTo("Rc/Interface/backup.dwf", *c.backup);
    ui_.FromLayout(LayoutOf("window 5"));
    ui_.Get_Wnd(5)->Set_Active(0);
    const size_t logged = ErrorLines().size();
    EXPECT_EQ(ui_.Load("/Rc/Interface/play.dwf"), c.loaded);
    if (c.window != 0) {
      EXPECT_NE(ui_.Get_Wnd(c.window), nullptr);
    } else if (c.play == &cut) {
      // The part of the cut file read whole stands in; nothing else does.
      EXPECT_EQ(ui_.Get_Wnd(5), nullptr);
    } else {
      // Without a copy to fall back on the windows are not touched.
      ASSERT_NE(ui_.Get_Wnd(5), nullptr);
      EXPECT_EQ(ui_.GetCount(), 1u);
      EXPECT_FALSE(ui_.Get_Wnd(5)->IsActive());
    }
    if (c.backupAfter != nullptr) {
      EXPECT_EQ(ReadBytesFrom("Rc/Interface/backup.dwf"), *c.backupAfter);
    } else {
      EXPECT_FALSE(PathExists("Rc/Interface/backup.dwf"));
    }
    const std::vector<std::string> lines = ErrorLines();
    std::string added;
    for (size_t n = logged; n < lines.size(); ++n) added += lines[n] + "\n";
    if (*c.log == '\0') {
      EXPECT_EQ(added.find("(Interface->Load)"), std::string::npos) << added;
    } else {
      EXPECT_NE(added.find(c.log), std::string::npos) << added;
    }
  }
}

// When neither the layout nor its backup is a layout file, the windows stay
// as they are, are written over the backup and are shown again as after a
// load; the log names the layout asked for, once.
TEST_F(InterfaceTest, WhenNeitherCopyIsALayoutTheWindowsStandAndBecomeTheBackup) {
  const std::vector<u8> damaged = Damaged(BytesOf(LayoutOf(kPlay)));
  for (const bool playThere : {true, false}) {
    SCOPED_TRACE(playThere ? "play damaged" : "play missing");
    std::filesystem::remove_all("Rc/Interface");
    if (playThere) WriteBytesTo("Rc/Interface/play.dwf", damaged);
    WriteBytesTo("Rc/Interface/backup.dwf", damaged);
    ui_.FromLayout(LayoutOf("order 1 0 2\nwindow 5\nwindow 6 flags=8 active=0\nwindow 7\n"));
    // Since the load the player closed one window and the game opened a hidden one.
    ui_.Get_Wnd(5)->Set_Active(0);
    ui_.Get_Wnd(6)->Set_Active(1);
    const std::vector<u32> order = Ids(ui_);
    const std::vector<u8> standing = BytesOf(ui_.ToLayout());
    const size_t logged = ErrorLines().size();

    EXPECT_FALSE(ui_.Load("/Rc/Interface/play.dwf"));
    EXPECT_EQ(ReadBytesFrom("Rc/Interface/backup.dwf"), standing);
    EXPECT_EQ(ui_.GetCount(), 3u);
    EXPECT_EQ(Ids(ui_), order) << "each window shown once, bottom first, keeps the order";
    EXPECT_TRUE(ui_.Get_Wnd(5)->IsActive());
    EXPECT_FALSE(ui_.Get_Wnd(6)->IsActive()) << "flag 8 hides it again";
    EXPECT_TRUE(ui_.Get_Wnd(7)->IsActive());
    std::vector<std::string> said;
    const std::vector<std::string> lines = ErrorLines();
    for (size_t n = logged; n < lines.size(); ++n) {
      if (lines[n].find("(Interface->Load)") != std::string::npos) said.push_back(lines[n]);
    }
    EXPECT_EQ(said, (std::vector<std::string>{"/Rc/Interface/play.dwf isn't DWF format or version (Interface->Load)"}));
  }
  // A new manager has no windows: the backup becomes the empty layout.
  std::filesystem::remove_all("Rc/Interface");
  WriteBytesTo("Rc/Interface/play.dwf", damaged);
  WriteBytesTo("Rc/Interface/backup.dwf", damaged);
  Interface fresh;
  fresh.Create(nullptr, nullptr, 0);
  EXPECT_FALSE(fresh.Load("/Rc/Interface/play.dwf"));
  EXPECT_EQ(ReadBytesFrom("Rc/Interface/backup.dwf"), (std::vector<u8>{0x58, 0x58, 1, 0, 0, 0, 0, 0}));
  // Another layout keeps no backup.
  WriteBytesTo("Rc/Interface/Login.dwf", damaged);
  WriteBytesTo("Rc/Interface/backup.dwf", damaged);
  EXPECT_FALSE(fresh.Load("/Rc/Interface/Login.dwf"));
  EXPECT_EQ(ReadBytesFrom("Rc/Interface/backup.dwf"), damaged);
}

TEST_F(InterfaceTest, SaveUserEmptiesThePlaysContentsAndSavesThem) {
  WriteBytesTo("Rc/Interface/play.dwf", BytesOf(LayoutOf(kPlay)));
  ASSERT_TRUE(ui_.Load("/Rc/Interface/play.dwf"));
  FakeItem item;
  ui_.Get_Deco(811)->Set_Item(&item);
  ui_.Get_Wnd(10)->Set_Pos(123, 45, 0, 0);
  ASSERT_TRUE(ui_.SaveUser());
  EXPECT_EQ(ui_.Get_Deco(11)->GetState(), 0);
  EXPECT_EQ(ui_.Get_Deco(3011)->GetState(), 0);
  EXPECT_EQ(ui_.Get_Deco(811)->Get_Item(), nullptr);
  Interface again;
  again.Create(nullptr, nullptr, 0);
  ASSERT_TRUE(again.Load("/Rc/Interface/play.dwf"));
  EXPECT_EQ(again.Get_Deco(11)->GetState(), 0);
  EXPECT_EQ(again.Get_Wnd(10)->GetLeft(), 123);
  EXPECT_EQ(again.Get_Wnd(10)->GetTop(), 45);
}

class LocaleLogic final : public Logic {
 public:
  const char* GetStubPath() override { return "/Logics/LTest"; }
};

TEST_F(InterfaceTest, LocaleTextsReplaceTitlesAndTextsOnlyOutsideEditMode) {
  SvrEnv::GetInst()->m_nLang = 1;
  WriteEtxText("Rc/Locale/DwarfDesc31.ini",
               "[Dwarf_10]\nTEXT = \"\xb0\xa1\xb9\xe6\"\n[Dwarf_12]\nTEXT = \"Gold|Silver\"\n[Dwarf_20]\nTEXT = \"\"\n");
  WriteBytesTo("Rc/Interface/Login.dwf", BytesOf(LayoutOf(kPlay)));
  plat::app::FrameWindow frame;
  ASSERT_TRUE(frame.Create("Ostravel", 800, 600, false));
  std::filesystem::create_directories("Logics/LTest");
  LocaleLogic logic;
  _LogicDesc desc;
  desc.pParent = &frame;
  desc.nRight = 800;
  desc.nBottom = 600;
  desc.nLogic = 3;
  ASSERT_TRUE(logic.Create(&desc));
  ui_.Create(&logic, &host_, 0);
  ASSERT_TRUE(ui_.Load("/Rc/Interface/Login.dwf"));
  EXPECT_STREQ(ui_.Get_Wnd(10)->GetText(), "\xb0\xa1\xb9\xe6");
  EXPECT_STREQ(ui_.Get_Deco(12)->GetText(), "Gold");
  EXPECT_STREQ(ui_.Get_Deco(12)->GetText() + 5, "Silver");
  EXPECT_STREQ(ui_.Get_Wnd(20)->GetText(), "Magic");  // an empty text changes nothing
  std::string text;
  EXPECT_FALSE(ui_.LocaleText(10, &text));  // the table is gone after the load

  Interface editor;
  editor.Create(&logic, &host_, 1);
  ASSERT_TRUE(editor.Load("/Rc/Interface/Login.dwf"));
  EXPECT_STREQ(editor.Get_Wnd(10)->GetText(), "Bag");
  editor.Destroy();
  ui_.Destroy();
  logic.Destroy();
  frame.Destroy();
  SvrEnv::GetInst()->m_nLang = 0;
}

TEST_F(InterfaceTest, TheLightOverlayDimsTheRingByTheDensity) {
  const LightOverlay& light = ui_.GetLight();
  const BVtx3D* v = light.GetVertices();
  for (unsigned i = 0; i < LightOverlay::kVertices; ++i) EXPECT_EQ(v[i].m_dwColor, 0u) << i;
  EXPECT_FLOAT_EQ(v[21].m_vPos.x, 400.0f);
  EXPECT_FLOAT_EQ(v[21].m_vPos.y, 150.0f);
  EXPECT_NEAR(v[22].m_vPos.x, 507.14285f, 1e-3);
  ui_.Set_Density(50);
  ui_.Set_Color(0x80000000);
  EXPECT_EQ(v[0].m_dwColor, 0x80000000u);   // corner
  EXPECT_EQ(v[2].m_dwColor, 0x3F000000u);   // ring
  EXPECT_EQ(v[20].m_dwColor, 0u);           // centre
  ui_.Set_Density(100);
  ui_.Set_Color(0xFF000000);
  EXPECT_EQ(v[2].m_dwColor, 0xFE000000u);
  ui_.Set_Light(true);
  ui_.Set_Color(0xFF202020);
  EXPECT_EQ(v[20].m_dwColor, 0xFF202020u);
  EXPECT_EQ(v[2].m_dwColor, 0xFF202020u);
}

TEST_F(InterfaceTest, WindowsBeyondTheHundredthAreRefused) {
  _DwarfWDesc desc;
  for (u32 i = 0; i < Dwf::kMaxWindows; ++i) {
    desc.dwID = 1000 + i;
    ASSERT_TRUE(ui_.Add_Wnd(&desc));
  }
  desc.dwID = 5000;
  EXPECT_FALSE(ui_.Add_Wnd(&desc));
  EXPECT_EQ(ui_.GetCount(), Dwf::kMaxWindows);
  EXPECT_EQ(ui_.Get_Wnd(5000), nullptr);
}

}  // namespace
