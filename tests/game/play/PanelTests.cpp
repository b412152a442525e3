// The panel base and the simple panels: the layout's id tests, the chat
// line's modes and whispers, the status window and its plus buttons, the
// sound toggles, and the move marker.
#include <gtest/gtest.h>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "EntBase.h"
#include "Interface.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "PlayTestSupport.h"
#include "PsrIni.h"
#include "SvrEnv.h"
#include "UiTestSupport.h"
#include "character/EntChar.h"
#include "panel/ChatPanel.h"
#include "panel/MoveMarker.h"
#include "panel/PanelIds.h"
#include "panel/SoundPanel.h"
#include "panel/StatusPanel.h"
#include "character/EntChar.h"
#include "play/PlayerList.h"

namespace {

using namespace panel_ids;

// Each predicate is probed one below its first id, at its first and last ids, and one above its
// last, so an off-by-one at either bound fails; the message names the range by its first id.
TEST(PanelIdTest, EachTestTakesItsRangeWithBothBounds) {
  const struct {
    bool (*test)(u32);
    u32 first, last;
  } kRanges[] = {{IsBagTab, 2201, 2204},     {IsShopBagTab, 9241, 9244}, {IsBagSlot, 2111, 2126},
                 {IsEquipSlot, 2011, 2019},  {IsHelpButton, 9706, 9710}, {IsMenuTab, 3011, 3015},
                 {IsMenuButton, 3041, 3045}, {IsBookSlot, 3101, 3116}};
  for (const auto& range : kRanges) {
    EXPECT_FALSE(range.test(range.first - 1)) << range.first;
    EXPECT_TRUE(range.test(range.first)) << range.first;
    EXPECT_TRUE(range.test(range.last)) << range.first;
    EXPECT_FALSE(range.test(range.last + 1)) << range.first;
  }
  // IsInvenSlot spans both equipment and bag ids: 2019 is the last equipment slot, 2111 the first
  // bag slot, and 2100 between them belongs to neither.
  EXPECT_TRUE(IsInvenSlot(2019));
  EXPECT_TRUE(IsInvenSlot(2111));
  EXPECT_FALSE(IsInvenSlot(2100));
}

TEST(PanelIdTest, EveryWornKindHasAnEquipmentSlotAndNoKindPointsPastThem) {
  const struct {
    u16 kind, slot;
  } kSlots[] = {{0, 4}, {1, 8}, {2, 7}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 3}, {9, 0}, {11, 5}};
  for (const auto& c : kSlots) EXPECT_EQ(EquipSlotOfKind(c.kind), c.slot) << c.kind;
  // Kinds with no worn slot give kNoSlot, and adding it to kFirstEquipSlot must land outside the
  // equipment range, so a caller that adds the offset without checking never reaches a real slot.
  for (u16 kind : {3, 10, 12, 14, 18, 200}) {
    const u16 slot = EquipSlotOfKind(kind);
    EXPECT_EQ(slot, kNoSlot) << kind;
    EXPECT_FALSE(IsEquipSlot(kFirstEquipSlot + slot)) << kind;
  }
}

TEST(PanelIdTest, BookPagesAndLocaleNames) {
  // Book slots 1 to 4 map to pages 0, 2, 1, 3, and anything outside 1..4 (0 and 5 here) gives
  // kNoPage.
  EXPECT_EQ(BookPage(1), 0);
  EXPECT_EQ(BookPage(2), 2);
  EXPECT_EQ(BookPage(3), 1);
  EXPECT_EQ(BookPage(4), 3);
  EXPECT_EQ(BookPage(0), kNoPage);
  EXPECT_EQ(BookPage(5), kNoPage);
  EXPECT_EQ(LocaleIniName("LevelDesc", 0), "/Rc/Locale/LevelDesc0.ini");
  // IdOffset counts from the range's first id: 2115 is four past 2111.
  EXPECT_EQ(IdOffset(2111, 2115), 4u);
  EXPECT_EQ(ClassSection(3), "Class_3_0");
}

// The mode follows the button picture's horizontal origin in bands: below 10 normal, 10 to 27
// whisper, 28 to 45 party, 46 and up shout; each pair of rows pins one band edge, such as 9
// against 10.
TEST(ChatPanelTest, TheModeFollowsTheModeButtonsPicture) {
  const struct {
    float pixels;
    bool whisper, party, shout;
  } kModes[] = {{0, false, false, false},  {9, false, false, false}, {10, true, false, false},
                {27, true, false, false},  {28, false, true, false}, {45, false, true, false},
                {46, false, false, true},  {120, false, false, true}};
  RecordedRequests requests;
  ChatPanel chat(requests);
  for (const auto& c : kModes) {
    chat.SetModeFromOrigin(c.pixels);
    EXPECT_EQ(chat.IsWhisper(), c.whisper) << c.pixels;
    EXPECT_EQ(chat.IsParty(), c.party) << c.pixels;
    EXPECT_EQ(chat.IsShout(), c.shout) << c.pixels;
  }
}

// A fresh panel per case keeps requests from piling up; the empty line sent first must produce no
// request, so exactly one entry is expected, and a whisper with no target yet goes to "None".
TEST(ChatPanelTest, ALineGoesOutInTheModeAndAnEmptyLineNowhere) {
  const struct {
    float pixels;
    const char* sent;
  } kLines[] = {{0, "normal:hello"}, {12, "whisper:None|hello"}, {30, "party:hello"}, {50, "shout:hello"}};
  for (const auto& c : kLines) {
    RecordedRequests requests;
    ChatPanel chat(requests);
    chat.SetModeFromOrigin(c.pixels);
    chat.SendLine("");
    chat.SendLine("hello");
    EXPECT_EQ(requests.sent, (std::vector<std::string>{c.sent})) << c.pixels;
  }
}

// A whisper line splits at the first space after '@': the name becomes the target and the rest,
// leading space included, is sent. A line with only a name (or trailing spaces) sends nothing but
// keeps the target. A 17-byte name is still sent but not kept, so the target stays "None", while
// 16 bytes are kept.
TEST(ChatPanelTest, WhispersSetTheTargetAndSendTheRestOfTheLine) {
  const struct {
    const char* line;
    std::vector<std::string> sent;
    const char* target;
  } kWhispers[] = {
      {"@Mira how are you", {"whisper:Mira| how are you"}, "Mira"},
      {"@Mira", {}, "Mira"},
      {"@Mira   ", {}, "Mira"},
      {"@ABCDEFGHIJKLMNOPQ hi", {"whisper:ABCDEFGHIJKLMNOPQ| hi"}, "None"},  // 17 bytes: not kept
      {"@ABCDEFGHIJKLMNOP hi", {"whisper:ABCDEFGHIJKLMNOP| hi"}, "ABCDEFGHIJKLMNOP"},
      {"@   ", {"whisper:|"}, ""},
  };
  for (const auto& c : kWhispers) {
    RecordedRequests requests;
    ChatPanel chat(requests);
    chat.Whisper(c.line);
    EXPECT_EQ(requests.sent, c.sent) << c.line;
    EXPECT_EQ(chat.GetWhisperTarget(), c.target) << c.line;
  }
}

// Chat mode button 615 has origin0=30, inside the party band (28 to 45). Window 1000 holds the
// status texts and the plus buttons 1191 to 1194, and window 7000 holds the two sound toggles.
const char* const kPanelLayout = R"(window 6 flags=12 active=0 size=380,24 pos=0,516
  element button 615 pos=2,2 size=20,20 origin0=30,0
window 1000 size=260,300 pos=20,60
  element text 1101 pos=100,32
  element text 1102 pos=100,50
  element text 1105 pos=100,68
  element text 1106 pos=100,86
  element text 1121 pos=100,108
  element text 1122 pos=100,126
  element text 1123 pos=100,144
  element text 1124 pos=100,162
  element textbutton 1191 pos=150,108 size=16,16
  element textbutton 1192 pos=150,126 size=16,16
  element textbutton 1193 pos=150,144 size=16,16
  element textbutton 1194 pos=150,162 size=16,16
  element text 1197 pos=100,180
  element text 1156 pos=100,200
  element text 1151 pos=100,220
  element text 1158 pos=100,240
window 7000 size=200,200 pos=300,180
  element texttoggle 7411 pos=20,40 size=160,16
  element texttoggle 7414 pos=20,64 size=160,16
)";

class PanelLayoutTest : public KernelTestDir {
 protected:
  // The kernel is set up before the interface is created and torn down after it is destroyed, in
  // the reverse order.
  void SetUp() override {
    KernelTestDir::SetUp();
    ASSERT_TRUE(Kernel::Init(nullptr));
    ASSERT_TRUE(ui_.Create(nullptr, &host_, 0));
    ASSERT_TRUE(LoadLayoutText(ui_, "Panels.dwf", kPanelLayout));
  }
  void TearDown() override {
    ui_.Destroy();
    Kernel::Uninit();
    KernelTestDir::TearDown();
  }
  // A missing element yields "(missing)" so the failed expectation shows it; State has no such
  // guard and needs the element to exist.
  std::string Text(u32 id) const {
    const Dwarf_T* element = ui_.Get_Deco(id);
    return element != nullptr ? element->GetText() : "(missing)";
  }
  u8 State(u32 id) const { return ui_.Get_Deco(id)->GetState(); }

  HostLog host_;
  Interface ui_;
  RecordedRequests requests_;
};

TEST_F(PanelLayoutTest, OpeningTheChatReadsTheModeButtonAndShowsTheChatWindow) {
  ChatPanel chat(requests_);
  ASSERT_TRUE(chat.Create(&ui_));
  // Open reads the mode button's origin from the layout (30 pixels), which selects party mode.
  chat.Open(0);
  EXPECT_TRUE(chat.IsParty());
  EXPECT_TRUE(ui_.Get_Wnd(ChatPanel::kWindow)->IsActive());
}

// The own character as the status message leaves it: the four attributes
// in kind order 1, 3, 2, 4 after the experience.
void SetSampleStatus(EntChar& character, u8 freePoints) {
  character.SetName("Arlen");
  CharStatus& status = character.GetStatus();
  // dwValue[0] is the experience shown over dwValue3[1]; dwValue[1] to dwValue[4] are the
  // attributes, so dwValue[2] holds kind 3; byValue0 is the free points shown in 1197.
  status.byClass = 2;
  status.wLevel = 7;
  status.dwValue[0] = 1200;
  status.dwValue3[1] = 2000;
  status.dwValue[1] = 11;
  status.dwValue[2] = 13;
  status.dwValue[3] = 12;
  status.dwValue[4] = 14;
  status.byValue0 = freePoints;
  status.HP = 90;
  status.byValue[0] = 5;
}

TEST_F(PanelLayoutTest, OpeningTheStatusWindowShowsTheOwnCharacterAndItsClassName) {
  // The class name comes from section Class_<class>_0, so class 2 reads "Ranger" and the Warrior
  // section is a decoy.
  WriteEtxText("Rc/Locale/ChDesc0.ini", "[Class_2_0]\nName = \"Ranger\"\n[Class_1_0]\nName = \"Warrior\"\n");
  PsrIni chDesc;
  ASSERT_TRUE(chDesc.Load("/Rc/Locale/ChDesc0.ini"));
  StatusPanel status(requests_);
  status.Create(&ui_);
  status.SetChDesc(&chDesc);
  EntChar own;
  SetSampleStatus(own, 2);
  _PanelOpen open;
  open.pMyChar = &own;
  status.Open(reinterpret_cast<uintptr_t>(&open));
  EXPECT_EQ(Text(1101), "Arlen");
  EXPECT_EQ(Text(1102), "Ranger");  // the class number's own section
  EXPECT_EQ(Text(1105), "7");
  EXPECT_EQ(Text(1106), "1200 / 2000");
  EXPECT_EQ(Text(1121) + Text(1122) + Text(1123) + Text(1124), "11131214");
  EXPECT_EQ(Text(1197), "2");
  EXPECT_EQ(Text(1151), "90");
  EXPECT_EQ(Text(1158), "5");
  // The plus buttons stay enabled while free points remain; reopened with zero points, all four
  // turn disabled.
  for (u32 id = 1191; id <= 1194; ++id) EXPECT_EQ(State(id), DecoState::kNormal) << id;
  own.GetStatus().byValue0 = 0;
  status.Open(reinterpret_cast<uintptr_t>(&open));
  for (u32 id = 1191; id <= 1194; ++id) EXPECT_EQ(State(id), DecoState::kDisabled) << id;
}

TEST_F(PanelLayoutTest, APlusButtonWaitsForItsReplyAndRaisesTheCharactersOwnAttribute) {
  StatusPanel status(requests_);
  status.Create(&ui_);
  EntChar own;
  SetSampleStatus(own, 2);
  status.Fill(&own);
  // Button 1 asks for kind 3, and the second press is dropped while that reply is pending, so only
  // one request goes out.
  status.StatUp(1);
  status.StatUp(0);
  EXPECT_EQ(requests_.sent, (std::vector<std::string>{"statusup:3"}));
  // An accepted reply clears the pending request, raises dwValue[2] from 13 to 14 and takes free
  // points from 2 to 1, both on the character and in the texts.
  status.OnStatUp(true, &own);
  EXPECT_EQ(status.GetPendingStatUp(), 0);
  EXPECT_EQ(own.GetStatus().dwValue[2], 14u) << "kind 3 is the character's second attribute";
  EXPECT_EQ(own.GetStatus().byValue0, 1);
  EXPECT_EQ(Text(1122), "14");
  EXPECT_EQ(Text(1197), "1");
  // Opened again later, the window still shows the raised value.
  _PanelOpen open;
  open.pMyChar = &own;
  status.Open(reinterpret_cast<uintptr_t>(&open));
  EXPECT_EQ(Text(1122), "14");
  // A refused request changes nothing and frees the buttons again.
  status.StatUp(3);
  status.OnStatUp(false, &own);
  EXPECT_EQ(own.GetStatus().dwValue[4], 14u);
  EXPECT_EQ(Text(1124), "14");
  EXPECT_EQ(Text(1197), "1");
  status.StatUp(2);
  EXPECT_EQ(requests_.sent, (std::vector<std::string>{"statusup:3", "statusup:4", "statusup:2"}));
}

TEST_F(PanelLayoutTest, TheMusicToggleIsDisabledWhileTheMusicOptionIsOff) {
  // With the music option off, the toggle opens disabled while IsMusicOn still reports true; the
  // option is set back at the end because SvrEnv is a shared instance that later tests read.
  SvrEnv::GetInst()->m_bBGM = false;
  SoundPanel sound;
  sound.Create(&ui_);
  sound.Open(0);
  EXPECT_EQ(State(SoundPanel::kMusicToggle), DecoState::kDisabled);
  EXPECT_TRUE(sound.IsMusicOn());
  SvrEnv::GetInst()->m_bBGM = true;
}

TEST_F(PanelLayoutTest, TheTogglesCarryTheMusicAndSoundStates) {
  SoundPanel sound;
  sound.Create(&ui_);
  ui_.Get_Deco(SoundPanel::kMusicToggle)->Set_Event(DecoState::kNormal);
  ui_.Get_Deco(SoundPanel::kSoundToggle)->Set_Event(DecoState::kOn);
  // ReadToggles takes kNormal as off and kOn as on.
  sound.ReadToggles();
  EXPECT_FALSE(sound.IsMusicOn());
  EXPECT_TRUE(sound.IsSoundOn());
  // A state that is neither on nor off leaves the stored value.
  ui_.Get_Deco(SoundPanel::kSoundToggle)->Set_Event(DecoState::kOver);
  sound.ReadToggles();
  EXPECT_TRUE(sound.IsSoundOn());
  ui_.Get_Deco(SoundPanel::kMusicToggle)->Set_Event(DecoState::kOn);
  // Open writes the stored music state back onto the toggle as kOn.
  sound.Open(0);
  EXPECT_TRUE(sound.IsMusicOn());
  EXPECT_EQ(State(SoundPanel::kMusicToggle), DecoState::kOn);
}

TEST(MoveMarkerTest, ACharacterWinsOverThePointUntilAPointIsSetOrItIsGone) {
  CharLists lists;
  for (PlayerList& list : lists) list.Create(nullptr);
  auto* who = new EntChar();
  who->SetID(7);
  who->SetPos(4.0f, 1.0f, 9.0f);
  lists[0].Add(who);
  // The marker holds either a character or a point: GetPos follows the character as it moves (4
  // then 6), and clearing the character falls back to the last point (1).
  MoveMarker marker(lists);
  marker.SetPoint(Vec3D(1.0f, 2.0f, 3.0f));
  marker.SetEntity(who);
  EXPECT_EQ(marker.GetEntity(), who);
  EXPECT_EQ(marker.GetPos().x, 4.0f);
  who->SetPos(6.0f, 1.0f, 9.0f);
  EXPECT_EQ(marker.GetPos().x, 6.0f);
  marker.SetEntity(nullptr);
  EXPECT_EQ(marker.GetPos().x, 1.0f);
  marker.SetEntity(who);
  // Setting a point drops the character, so the point (7) wins.
  marker.SetPoint(Vec3D(7.0f, 0.0f, 0.0f));
  EXPECT_EQ(marker.GetEntity(), nullptr);
  EXPECT_EQ(marker.GetPos().x, 7.0f);
  // Once the character is gone the camera stays where it last was.
  marker.SetEntity(who);
  // After character 7 leaves the list the marker lets go of it and stays at its last position (6),
  // not at the earlier point (7).
  lists[0].Remove(7u);
  EXPECT_EQ(marker.GetEntity(), nullptr);
  EXPECT_EQ(marker.GetPos().x, 6.0f);
}

}  // namespace
