// The demo's intro for real: the demo account enters the village against
// the demo game server, offscreen on OpenGL, with the intro as the start
// script. It turns the camera round the village, the other player greets in
// the chat and over his head, a chime sounds and snow begins; the player can
// walk meanwhile. Frames go to build/script-snapshots/intro_*.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Camera.h"
#include "LoadingScr.h"
#include "LoginTestSupport.h"
#include "MgrRc.h"
#include "RcGroup.h"
#include "file_text.h"
#include "play/L003_Map.h"

namespace {

class ScriptEntryTest : public LoginTest {
 protected:
  L003_Map* Play() const { return frame_ != nullptr ? dynamic_cast<L003_Map*>(frame_->GetLogic()) : nullptr; }
  EntChar* Tobin() const {
    L003_Map* play = Play();
    return play != nullptr ? static_cast<EntChar*>(play->GetPlayers().FindLive(2001, true)) : nullptr;
  }
  bool InTheVillage() const {
    const L003_Map* play = Play();
    return play != nullptr && play->GetMyChar() != nullptr && !LoadingScr::GetInst()->IsRunning() &&
           Tobin() != nullptr;
  }
  // Pixels that differ between two frames.
  static int Changed(const std::vector<u32>& a, const std::vector<u32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }
};

TEST_F(ScriptEntryTest, TheIntroLooksRoundTheVillageAndTheOtherPlayerGreets) {
  StartDemoServer();
  std::string error;
  ASSERT_TRUE(server_->AddTable(ReadFileText(PLAY_DEMO_TABLE), &error)) << error;
  StartFrame({{"Logic/RunScript", "/Rc/Script/Intro.scr"}});
  ASSERT_TRUE(WaitForList());
  ClickElement(92);
  Login()->OnLBUp(0, L001_Login::kElemEnter, 0);
  ASSERT_TRUE(RunUntil([this] { return InTheVillage(); }, 30000));
  L003_Map* play = Play();
  EXPECT_GT(play->GetScript().GetQueued(), 5u);
  const Vec3D startOffset = Camera::GetInst()->GetPos() - Camera::GetInst()->GetAt();
  const std::vector<u32> start = Snapshot("intro_start");
  ASSERT_FALSE(start.empty());

  // The greeting comes some six seconds in, with the camera turning.
  ASSERT_TRUE(RunUntil([this] { return Tobin() != nullptr && !Tobin()->GetChatText().empty(); }, 20000));
  const std::vector<u32> greeting = Snapshot("intro_greeting");
  EXPECT_EQ(Tobin()->GetChatText(), "Welcome to Varn Village!");
  const auto& lines = play->GetChatBox().GetConsole().GetLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, ">Tobin: Welcome to Varn Village!");
  const Vec3D turned = Camera::GetInst()->GetPos() - Camera::GetInst()->GetAt();
  EXPECT_GT((turned - startOffset).Mag(), 10.0f) << "the camera is turning round the player";
  EXPECT_GT(Changed(start, greeting), 100000) << "the view turned";
  RcGroup* sounds = MgrRc::GetInst()->FindGp(RcGroupName::kEffSnd);
  ASSERT_NE(sounds, nullptr);
  EXPECT_NE(sounds->Find("/Rc/Sound/Chime.wav"), nullptr) << "the chime sounded";

  // The player walks while the intro runs.
  EntChar* own = play->GetMyChar();
  const Vec3D from = own->GetPos();
  own->OnProtocolMoveTo(from.x + 12.0f, from.y, from.z + 6.0f, 0);
  ASSERT_TRUE(RunUntil([&] { return play->GetScript().GetQueued() == 0; }, 30000));
  EXPECT_GT((own->GetPos() - from).Mag(), 5.0f);
  Snapshot("intro_end");
  EXPECT_FALSE(quit_);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
