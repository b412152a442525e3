// The play module's life cycle without a server: it comes up with its
// layout, panels, chat rows and level, answers the shared game data, draws
// nothing before the own character exists, and leaving play and entering
// again keeps every resource the shared game data holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "DemoLevels.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "LoadingScr.h"
#include "MgrRc.h"
#include "PlayLogicFixture.h"
#include "PlayTestSupport.h"
#include "RequestCheck.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "UiTestSupport.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/recording.h"
#include "platform/sys/clock.h"
#include "SubLogicList.h"
#include "character/EntChar.h"
#include "sublogic/SubAutoClick.h"
#include "play/L003_Map.h"
#include "play/PartyMarkers.h"

namespace {

// Builds layout source for the chat window 630 at the given height, with text rows firstRow
// through lastRow set to "old", followed by an inactive window 998 with one text element 113. Rows
// sit 16 apart from y=5, counted from id 640, so row 642 gets pos=3,37.
std::string ChatWindowLayout(int height, int firstRow, int lastRow) {
  std::string source = "window 630 size=380," + std::to_string(height) + " pos=0,380\n";
  for (int id = firstRow; id <= lastRow; ++id) {
    source += "  element text " + std::to_string(id) + " pos=3," + std::to_string(5 + 16 * (id - 640)) +
              " text=\"old\"\n";
  }
  return source + "window 998 flags=9 active=0 size=300,110 pos=250,250\n  element text 113 pos=20,40\n";
}

using PlayLogicTest = PlayLogicFixture;

TEST_F(PlayLogicTest, PlayComesUpWithItsLayoutLevelTableAndPanels) {
  ASSERT_TRUE(Enter());
  Interface& ui = play_->GetInterface();
  ASSERT_NE(ui.Get_Wnd(L003_Map::kChatWindow), nullptr);
  // The demo chat window is 160 high: nine rows, all blank.
  for (u32 id = 640; id <= 648; ++id) EXPECT_EQ(Row(id), " ") << id;
  // The chat window has no tenth row: the rows stop at 648.
  EXPECT_EQ(ui.Get_Deco(649), nullptr);
  // Both panels are tied to the play logic's own interface, not to a copy of it.
  EXPECT_EQ(play_->GetChatPanel().GetInterface(), &ui);
  EXPECT_EQ(play_->GetStatusPanel().GetInterface(), &ui);
  EXPECT_FALSE(play_->IsMapChange());
  EXPECT_EQ(play_->GetMyChar(), nullptr);
  // 3 is the nLogic value that CreatePlay passes in.
  EXPECT_EQ(play_->GetCur(), 3);
}

// Each case gives the window height, the rows the written layout has, and how many rows play is
// expected to keep. No case expects more than 40 rows.
TEST_F(PlayLogicTest, TheChatRowsFitTheChatWindowsHeight) {
  const struct {
    int height, firstRow, lastRow;
    u32 rows;
  } kWindows[] = {{85, 640, 679, 5}, {645, 640, 642, 40}, {700, 640, 679, 40}, {20, 640, 650, 0}};
  for (const auto& c : kWindows) {
    // Each case overwrites the demo play.dwf copied in SetUp, so the Enter that follows loads this
    // window.
    WriteBytesTo("Rc/Interface/play.dwf", BytesOf(LayoutOf(ChatWindowLayout(c.height, c.firstRow, c.lastRow))));
    ASSERT_TRUE(Enter());
    for (u32 i = 0; i < 40; ++i) {
      // Rows the layout had are blanked, rows it lacked are added empty.
      const u32 id = 640 + i;
      // Case {85, 640, 679, 5}: ids 640–644 are blanked to " " and 645–679 are gone. Case {645,
      // 640, 642, 40}: 640–642 are blanked, and 643–679 are added with "". Case {20, ...}: every
      // row is gone, even those the layout had.
      const char* expected = i >= c.rows ? "(none)" : (static_cast<int>(id) <= c.lastRow ? " " : "");
      EXPECT_EQ(Row(id), expected) << c.height << " row " << i;
    }
    // Leave calls Destroy before the next case's Enter replaces play_.
    Leave();
  }
}

TEST_F(PlayLogicTest, TheSharedGameDataIsHandedOutByIndex) {
  ASSERT_TRUE(Enter());
  // These pointers serve only as distinct values to compare.
  PsrCd* const pc = reinterpret_cast<PsrCd*>(0x10);
  PsrCd* const npc = reinterpret_cast<PsrCd*>(0x20);
  play_->SetPsrCd(0, pc);
  play_->SetPsrCd(1, npc);
  // Index 2 is set too, but GetPsrCd(2) still yields null: only indexes 0 and 1 hold what was set.
  play_->SetPsrCd(2, pc);
  EXPECT_EQ(play_->GetPsrCd(0), pc);
  EXPECT_EQ(play_->GetPsrCd(1), npc);
  EXPECT_EQ(play_->GetPsrCd(2), nullptr);
  EXPECT_NE(play_->GetPsrTd(0), nullptr);
  EXPECT_EQ(play_->GetPsrTd(1), nullptr);
  EXPECT_NE(play_->GetMotionTable()->Find("Battle"), nullptr);
  EXPECT_EQ(play_->GetLevel()->GetLevelNumber(), 0);
  RcTex* first = play_->GetTexPool();
  ASSERT_NE(first, nullptr);
  // Each call takes another texture from the pool, so two calls never return the same one.
  EXPECT_NE(play_->GetTexPool(), first) << "a pooled texture is handed out once";
  EXPECT_EQ(std::string(play_->GetStubPath()), "/Logics/L003_Map");
}

TEST_F(PlayLogicTest, BeforeTheOwnCharacterExistsNothingIsDrawn) {
  ASSERT_TRUE(Enter());
  plat::gfx::Recording* recording = plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev());
  ASSERT_NE(recording, nullptr);
  // Clearing the recording first means only the calls from this Update and Render are checked.
  recording->Clear();
  EXPECT_TRUE(play_->Update(0.1f, nullptr));
  play_->Render(0.1f);
  EXPECT_TRUE(recording->Of(plat::gfx::CallKind::kBeginScene).empty());
  EXPECT_TRUE(recording->Of(plat::gfx::CallKind::kPresent).empty());
  // Without an own character, the report time does not advance either.
  EXPECT_FLOAT_EQ(play_->GetReportTime(), 0.0f);
}

TEST_F(PlayLogicTest, LeavingPlayKeepsTheResourcesOfTheSharedGameData) {
  MgrRc* rc = MgrRc::GetInst();
  // What the login logic loaded for the whole run: character parts, effects.
  RcBase* part = rc->GetRc(RcGroupName::kSbPool, MgrRc::kDefaultTexture, RcType::kTex);
  ASSERT_NE(part, nullptr);
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(Enter()) << round;
    EXPECT_TRUE(play_->GetLevel()->SetLevel(demo_levels::kVillage, 0)) << round;
    Leave();
    // The same pointer after every round shows that leaving play neither released nor reloaded the
    // resource.
    EXPECT_EQ(rc->FindRc(RcGroupName::kSbPool, MgrRc::kDefaultTexture, RcType::kTex), part) << round;
    EXPECT_NE(rc->GetDefRc(RcType::kTex), nullptr) << round;
  }
}

TEST_F(PlayLogicTest, AMissingLevelTableOrStartScriptFailsTheEntry) {
  // Without the level table, Enter fails.
  std::filesystem::remove("Rc/Locale/LevelDesc0.ini");
  EXPECT_FALSE(Enter());
  // play_ is dropped before the locale folder is copied back, so the second Enter starts fresh.
  play_.reset();
  CopyDemoData({"Rc/Locale"});
  // The script path is reset to its saved value in TearDown.
  SvrEnv::GetInst()->m_strRunScript = "/Rc/Script/Missing.scr";
  EXPECT_FALSE(Enter());
  EXPECT_NE(ReadFile(PathOf("Varnoth.err")).find("[Debug] cannot find script file : /Rc/Script/Missing.scr"),
            std::string::npos);
}

// The offline start hands play nothing: no character could ever come, so
// play does not come up at all.
TEST_F(PlayLogicTest, WithoutTheSharedGameDataPlayDoesNotComeUp) {
  // BeforeCreate is skipped here, so no shared data is ever set on the play logic.
  play_ = std::make_unique<L003_Map>();
  EXPECT_FALSE(CreatePlay(*play_, frame_));
  EXPECT_NE(ReadFile(PathOf("Varnoth.err")).find("[L003_Map] no shared game data: play cannot start"),
            std::string::npos);
}

TEST_F(PlayLogicTest, ALostConnectionShowsTheMessageOverAFreshFrameEndsTheProgramAndLeavingSendsTheLastMove) {
  // An 85-high window keeps five rows (640–644), and only 640 is in this layout.
  WriteBytesTo("Rc/Interface/play.dwf", BytesOf(LayoutOf(ChatWindowLayout(85, 640, 640))));
  CopyDemoData({"Rc/PC.cd", "Rc/NPC.cd", "Rc/Ch", "Rc/Mdl", "Rc/Tex"});
  SvrEnv::GetInst()->m_nInitLevel = -1;  // the level comes from the map the server names
  ASSERT_TRUE(Enter());
  // Zero part ids for all nine slots of the shape message.
  const u16 none[9] = {};
  play_->OnProtocolCharacterShapeData(1002, 4, 2, 0, 0, 0, 0, none[0], 0, none[1], 0, none[2], 0, none[3], 0,
                                      none[4], 0, none[5], 0, none[6], 0, none[7], 0, none[8], 0, 0, 360.0f, 8.0f,
                                      215.0f, "Mirelle");
  ASSERT_NE(play_->GetMyChar(), nullptr);
  const Vec3D at = play_->GetMyChar()->GetPos();
  // The server stays to read the move the own character leaves with.
  std::unique_ptr<peers::FakeGameServer> server;
  // The scripted server expects one frame, 0x0501, carrying the character's x, y, z as floats and
  // the byte 2.
  ASSERT_NO_FATAL_FAILURE(play_requests::Expect(
      server, {peers::Wire().f32(at.x).f32(at.y).f32(at.z).u8(2).Frame(0x0501)}, play_.get()));
  // A line that came after the last frame: the frame made for the message shows it.
  play_->GetChatBox().GetConsole().AddMsg("the last notice", 0xFFB5D5FA);
  plat::sys::UseFakeClock(1000, 0);
  // Any quit still pending is drained, so the check after OnClose sees only the one that OnClose
  // posts.
  DrainQuit();

  play_->OnClose();
  const std::string text = SvrEnv::GetInst()->GetSysMsg(L003_Map::kLostConnectionMsg);
  EXPECT_EQ(Row(L003_Map::kMessageText), text);
  EXPECT_TRUE(play_->GetInterface().Get_Wnd(L003_Map::kMessageWindow)->IsActive());
  // Row 644 is the last of the five rows, so the line added before OnClose reached the screen.
  EXPECT_EQ(Row(644), ">the last notice") << "no frame was made for the message";
  // The fake clock read 4000 or more after OnClose, so OnClose waited on the clock before ending.
  EXPECT_GE(plat::sys::TickCount(), 4000u);
  EXPECT_TRUE(DrainQuit());
  // Said once, without another wait or a second end.
  const u32 told = plat::sys::TickCount();
  // A socket error after the loss adds no wait and posts no second quit.
  play_->OnSocketError(10054);
  EXPECT_EQ(plat::sys::TickCount(), told);
  EXPECT_FALSE(DrainQuit());
  EXPECT_TRUE(play_->IsConnectionLost());
  plat::sys::UseRealClock();

  // Leaving sends the last move; Arrived then waits for the server to confirm that frame byte for
  // byte.
  Leave();
  EXPECT_TRUE(play_requests::Arrived(server.get()));
  play_requests::End(server);
}

TEST_F(PlayLogicTest, NothingIsDrawnWhileTheLoadingScreenRuns) {
  CopyDemoData({"Rc/PC.cd", "Rc/NPC.cd", "Rc/Ch", "Rc/Mdl", "Rc/Tex"});
  SvrEnv::GetInst()->m_nInitLevel = -1;  // the level comes from the map the server names
  ASSERT_TRUE(Enter());
  LoadingScr* loading = LoadingScr::GetInst();
  // The loading screen is started before the character arrives, so Render runs while it is active.
  loading->Create(0);
  const u16 none[9] = {};
  // The map id in the shape message selects the village level, as the init level of -1 asks.
  play_->OnProtocolCharacterShapeData(1002, 4, 2, 0, 0, 0, 0, none[0], 0, none[1], 0, none[2], 0, none[3], 0,
                                      none[4], 0, none[5], 0, none[6], 0, none[7], 0, none[8], 0, demo_levels::kVillageMap, 360.0f, 8.0f,
                                      215.0f, "Mirelle");
  ASSERT_NE(play_->GetMyChar(), nullptr);
  EXPECT_EQ(play_->GetLevel()->GetLevelNumber(), demo_levels::kVillage);
  plat::gfx::Recording* recording = plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev());
  ASSERT_NE(recording, nullptr);
  ASSERT_TRUE(loading->IsRunning());
  recording->Clear();
  play_->Render(0.1f);
  EXPECT_TRUE(recording->Of(plat::gfx::CallKind::kClear).empty()) << "the loading screen's thread owns the frame";
  // The server's entry confirmation ends the loading screen; play draws.
  play_->OnProtocolMainInterfaceEnter(1002, 360.0f, 8.0f, 215.0f);
  EXPECT_FALSE(loading->IsRunning());
  recording->Clear();
  play_->Render(0.1f);
  const std::vector<const plat::gfx::RecordedCall*> clears = recording->Of(plat::gfx::CallKind::kClear);
  ASSERT_FALSE(clears.empty());
  // The first clear uses the level's fog colour.
  EXPECT_EQ(clears.front()->value, play_->GetLevel()->GetFogColor());
  EXPECT_FALSE(recording->Of(plat::gfx::CallKind::kPresent).empty());
}

TEST_F(PlayLogicTest, AHeldClickRepeaterThatTheListRefusesIsFreed) {
  // One is running already (a module before left it): the list keeps it and
  // refuses play's own, which must not be lost.
  auto* earlier = new SubAutoClick(nullptr, 1000);
  ASSERT_TRUE(SubLogicList::GetInst()->Add(earlier));
  ASSERT_TRUE(Enter());
  EXPECT_EQ(SubLogicList::GetInst()->Find(SubAutoClick::kName), earlier);
  Leave();
  // After Leave, no repeater of that name remains in the list, the earlier one included.
  EXPECT_EQ(SubLogicList::GetInst()->Find(SubAutoClick::kName), nullptr);
}

// The table's bytes match 128 + offset / 6, clamped to 0..255. For example, 60 gives 128 + 10 =
// 138, 762 gives 128 + 127 = 255, and -768 gives 128 - 128 = 0.
TEST(PartyMarkerTest, MembersBeyondTheMinimapSitOnItsEdgeInsteadOfWrapping) {
  const struct {
    float offset;
    u8 byte;
  } kOffsets[] = {{0.0f, 128}, {60.0f, 138}, {-60.0f, 118}, {762.0f, 255}, {900.0f, 255},
                  {-768.0f, 0},  {-2000.0f, 0}, {5000.0f, 255}};
  for (const auto& c : kOffsets) EXPECT_EQ(party_markers::MarkerByte(c.offset), c.byte) << c.offset;
}

TEST(PartyMarkerTest, FiveEntriesAtMostAndTheRestCleared) {
  Dwarf_T minimap;
  for (unsigned k = 0; k < party_markers::kEntries; ++k) {
    // Every entry is set to 9 first, so entries that Fill clears show up as zero.
    minimap.Action(k).byTarget = minimap.Action(k).byCount = minimap.Action(k).byAction = 9;
  }
  // Member 1 at (60, -60) becomes the bytes 138 and 118, as in the table above.
  party_markers::Fill(&minimap, {{1, 60.0f, -60.0f}, {3, 0.0f, 0.0f}});
  EXPECT_EQ(minimap.Action(0).byTarget, 1);
  EXPECT_EQ(minimap.Action(0).byCount, 138);
  EXPECT_EQ(minimap.Action(0).byAction, 118);
  EXPECT_EQ(minimap.Action(1).byTarget, 3);
  for (unsigned k = 2; k < party_markers::kEntries; ++k) {
    // The fields cannot be negative, so a zero sum means each of the three fields is zero.
    EXPECT_EQ(minimap.Action(k).byTarget + minimap.Action(k).byCount + minimap.Action(k).byAction, 0) << k;
  }
  std::vector<PartyMarker> six(6, PartyMarker{2, 6.0f, 6.0f});
  party_markers::Fill(&minimap, six);
  // Six markers fill only the kEntries entries, and the sixth is dropped.
  for (unsigned k = 0; k < party_markers::kEntries; ++k) EXPECT_EQ(minimap.Action(k).byTarget, 2) << k;
  // The test only needs Fill with a null minimap to return.
  party_markers::Fill(nullptr, six);
}

}  // namespace
