// The own character's shape while play already shows a world: everything
// that pointed at the old characters lets go of them before they are
// deleted, and play goes on with the new one. The level entered comes from
// [Logic] InitLevel unless it is -1, then from the server's map. The motion
// numbers of other players' emotes are read from UserOption.ini.
#include <gtest/gtest.h>

#include <string>

#include "CharsTestSupport.h"
#include "UiTestSupport.h"
#include "play/MotionName.h"
#include "platform/sys/profile.h"

namespace {

class OwnCharEntryTest : public CharsTest {};

TEST_F(OwnCharEntryTest, ASecondShapeLetsEveryHolderOfTheOldCharactersGo) {
  ASSERT_TRUE(Enter());
  EnterWorld();
  EntChar* first = play_->GetMyChar();
  ASSERT_NE(first, nullptr);
  // The panels and markers show the first world: the chat panel was opened
  // with the own character, the status window filled from it, the target
  // gauge follows an NPC, and the loot window is open on the other.
  ChatBox& chat = play_->GetChatBox();
  _PanelOpen open;
  open.pMyChar = first;
  open.pValue = &chat;
  play_->GetChatPanel().Open(reinterpret_cast<uintptr_t>(&open));
  play_->SetAttackTarget(kNpcA);
  play_->ShowTargetGauge(true, Npc(kNpcA));
  play_->GetLootPanel().SetNpcKey(kNpcB);
  Dwarf_W* loot = play_->GetInterface().Get_Wnd(700);
  ASSERT_NE(loot, nullptr);
  loot->Set_Active(1);
  play_->OnProtocolPCHPMP(kOwn, 100, 90, 50, 40);
  ASSERT_TRUE(play_->Update(0.05f, nullptr));
  play_->Render(0.05f);
  EXPECT_EQ(play_->GetMoveMarker().GetEntity(), first);

  ShapeOwn(0, 4, 1, "Mirelle");
  EntChar* second = play_->GetMyChar();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Players(), 1u);
  EXPECT_EQ(Npcs(), 0u);
  EXPECT_EQ(Player(kOwn), second);
  EXPECT_EQ(play_->GetNpcs().GetMyChar(), second);
  EXPECT_EQ(play_->GetMoveMarker().GetEntity(), second);
  EXPECT_EQ(play_->GetAttackTarget(), 0u);
  EXPECT_FALSE(WindowActive(L003_Map::kTargetWindow)) << "its NPC is gone";
  EXPECT_FALSE(WindowActive(700)) << "its NPC is gone";
  EXPECT_EQ(play_->GetLootPanel().GetNpcKey(), 0u);
  EXPECT_FALSE(play_->GetBagPanel().GetUsePending().IsSet());

  // Play goes on with the new world: frames, the entry and new characters.
  play_->OnProtocolMainInterfaceEnter(kOwn, kX, kY, kZ);
  ShapeOther(kOther);
  Appear(kNpcA, 336.0f, 229.0f);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(play_->Update(0.05f, nullptr));
    play_->Render(0.05f);
  }
  play_->OnProtocolPCHPMP(kOwn, 100, 80, 50, 40);
  EXPECT_EQ(second->GetStatus().HP, 80u);
  // And once more while the old world's characters move.
  play_->OnProtocolNPCMove(kNpcA, 0, 340.0f, 225.0f, 0);
  ShapeOwn();
  ASSERT_TRUE(play_->Update(0.05f, nullptr));
  play_->Render(0.05f);
}

TEST_F(OwnCharEntryTest, TheFirstLevelComesFromTheSettingUnlessItIsMinusOne) {
  // Three levels on the demo valley (land 6 1), told apart by their names.
  WriteEtxText("Rc/Locale/LevelDesc0.ini",
               "[Etc]\nLandIni = \"/Rc/Land/Land.ini\"\n"
               "[Level_1_0]\nLandType = 6\nLandSubType = 1\nName = \"First\"\n"
               "[Level_3_0]\nLandType = 6\nLandSubType = 1\nName = \"Third\"\n"
               "[Level_8_0]\nLandType = 6\nLandSubType = 1\nName = \"Eighth\"\n");
  const struct {
    int initLevel;
    u16 map;
    const char* level;
  } kEntries[] = {{3, 7, "Third"}, {-1, 7, "Eighth"}, {-1, 0, "First"}, {3, 0, "Third"}};
  for (const auto& entry : kEntries) {
    SvrEnv::GetInst()->m_nInitLevel = entry.initLevel;
    ASSERT_TRUE(Enter());
    ShapeOwn(entry.map);
    ASSERT_NE(play_->GetMyChar(), nullptr);
    EXPECT_EQ(play_->GetLevel()->GetName(), entry.level) << entry.initLevel << " map " << entry.map;
    Leave();
  }
}

TEST_F(OwnCharEntryTest, AShapeByteOfZeroMakesTheFirstFigureInsteadOfWrappingRound) {
  ASSERT_TRUE(Enter());
  ShapeOwn(0, 0, 0);
  ASSERT_NE(play_->GetMyChar(), nullptr);
  EXPECT_EQ(play_->GetMyChar()->GetSubType(), 0);
  EXPECT_EQ(play_->GetMyChar()->GetClass(), 0);
}

TEST_F(OwnCharEntryTest, MotionNumbersReadTheConvertSection) {
  ASSERT_TRUE(plat::sys::WriteProfileString(motion_name::kFile, motion_name::kSection, "C3", "wave"));
  ASSERT_TRUE(plat::sys::WriteProfileString(motion_name::kFile, motion_name::kSection, "C4", std::string(300, 'm')));
  EXPECT_EQ(motion_name::Of(3), "wave");
  EXPECT_EQ(motion_name::Of(5), "");
  EXPECT_EQ(motion_name::Of(4).size(), motion_name::kMaxLength);

  // A motion of another player: played while it does not walk, unknown
  // numbers and unknown players change nothing.
  ASSERT_TRUE(Enter());
  EnterWorld();
  play_->OnProtocolPCMotion(kOther, 5);
  play_->OnProtocolPCMotion(9999, 3);
  play_->OnProtocolPCMotion(kOther, 3);
  EXPECT_NE(Player(kOther), nullptr);
}

}  // namespace
