// The play logic's script actions on the fake clock: the script timer and
// the error line, characters walking or running along the ground, the
// camera's timed moves (a time of 0 completes at once), chat lines and
// balloons, expressions, skins, sounds and music, the interface switch,
// effects, the weather, and removing characters without leaving anything
// pointing at them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Camera.h"
#include "ConfigTestSupport.h"
#include "MgrRc.h"
#include "RcGroup.h"
#include "RcWave.h"
#include "ScriptPlayFixture.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "SvrMedia.h"
#include "Weather.h"
#include "EntEffect.h"
#include "platform/sys/clock.h"

namespace {

// Tolerance for positions that should match up to float rounding; the checks on timed and walked
// moves use wider ones.
constexpr float kNear = 0.01f;

// True only when no component is NaN or infinite.
bool Finite(const Vec3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Checks each axis separately, so a failure names the axis and carries the label in what.
void ExpectNear(const Vec3D& actual, const Vec3D& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(ScriptPlayTest, TheScriptTimerTakesWholeMillisecondsAndErrorsShowTheirLineAndCode) {
  ASSERT_TRUE(Enter());
  // 250.9 ms becomes 250: after 249 ms the timer is not over, and one more ms ends it, so the
  // fraction is dropped rather than rounded up.
  Host().OnScrDecode_ExecSpeed(250.9f);
  plat::sys::AdvanceFakeClock(249);
  EXPECT_FALSE(Host().IsScrTimeOver());
  plat::sys::AdvanceFakeClock(1);
  EXPECT_TRUE(Host().IsScrTimeOver());
  // Below zero or not a number is no wait; beyond the range the longest.
  for (float none : {-5.0f, std::nanf("")}) {
    Host().OnScrDecode_ExecSpeed(none);
    EXPECT_TRUE(Host().IsScrTimeOver()) << none;
  }
  Host().OnScrDecode_ExecSpeed(1.0e12f);
  // Even a billion milliseconds later the clamped wait has not ended.
  plat::sys::AdvanceFakeClock(1000000000u);
  EXPECT_FALSE(Host().IsScrTimeOver());
  // Back to no wait, so the error instructions below run in the first frame of RunScript.
  Host().OnScrDecode_ExecSpeed(0.0f);

  // A queued instruction of no known opcode reports its line, and its code
  // in 16 bits (70000 is 4464 there).
  for (const auto& [opcode, shown] : {std::pair<u32, const char*>{20, "20"}, {70000, "4464"}}) {
    ScrInst inst;
    // 70000 minus 65536 is 4464, the code the console line must show.
    inst.dwOpcode = opcode;
    play_->GetScript().AddInstruction(inst);
    // RunScript(0) runs frames without moving the clock; with no wait the one queued instruction
    // runs in the first frame.
    RunScript(0);
    EXPECT_EQ(NewestLine(), std::string(">[Debug] Script error(Line : 1000000 / Code : ") + shown + ")");
    EXPECT_EQ(NewestColour(), 0xFFFF0000u);
  }
}

TEST_F(ScriptPlayTest, CharactersWalkOrRunAlongTheGroundWhateverHeightTheScriptSays) {
  ASSERT_TRUE(Enter());
  // Seen characters walk there; unseen ones would be placed at once.
  for (EntChar* character : {Own(), Other()}) character->SetFlag(EntChar::kFlagInView);
  SvrLand* land = SvrLand::GetInst();
  // Id 0 moves the own character, as the expected table below shows, and the 999 height is not
  // used.
  Host().OnScrDecode_SetPos(0, 380.0f, 999.0f, 230.0f, 0);
  // AddPos is relative: the other player stands at (382, 8, 221), so +10 and -5 give the target
  // (392, 216). Mode 1 makes him run.
  Host().OnScrDecode_AddPos(kOtherId, 10.0f, 500.0f, -5.0f, 1);
  // No character has this id; it must leave the two checked moves as they are.
  Host().OnScrDecode_SetPos(4242, 1.0f, 2.0f, 3.0f, 0);
  const struct {
    const char* who;
    EntChar* character;
    float x, z;
    u16 mode;
  } kMoves[] = {{"own walks", Own(), 380.0f, 230.0f, 0}, {"other runs", Other(), 392.0f, 216.0f, 1}};
  for (const auto& c : kMoves) {
    // The expected height is the land's at that x and z, not the one the script wrote.
    ExpectNear(c.character->GetMove().GetTarget(), Vec3D(c.x, land->Get_Y(c.x, c.z), c.z), kNear, c.who);
    EXPECT_EQ(c.character->GetMove().GetMode(), c.mode) << c.who;
    EXPECT_TRUE(c.character->GetAni().IsMotion(c.mode == 0 ? "Walk" : "Run")) << c.who;
  }
  // 200 frames of 0.05 s, ten seconds of play, must bring both within half a unit of their
  // targets.
  for (int i = 0; i < 200; ++i) play_->Update(0.05f, nullptr);
  for (const auto& c : kMoves) {
    const Vec3D at = c.character->GetPos();
    EXPECT_NEAR(at.x, c.x, 0.5f) << c.who;
    EXPECT_NEAR(at.z, c.z, 0.5f) << c.who;
    // The scripted heights were 999 and +500; staying under 100 shows the characters kept to the
    // ground.
    EXPECT_LT(at.y, 100.0f) << c.who << " keeps to the ground";
  }
}

// The drawn part of the land knows no height far from the camera (it answers
// -1 there); the character still goes to the ground, known from the grid.
TEST_F(ScriptPlayTest, ACharacterSentBeyondTheDrawnLandGoesToTheGroundThere) {
  ASSERT_TRUE(Enter());
  SvrLand* land = SvrLand::GetInst();
  const float x = 160.0f, z = 600.0f;  // the valley's north-west hill
  // Get_NV is below zero here, so the point lies outside the drawn part, while Get_Y from the grid
  // still gives a height above zero.
  ASSERT_LT(land->Get_NV(x, z, 20.0f), 0.0f);
  ASSERT_GT(land->Get_Y(x, z), 0.0f);
  Own()->SetFlag(EntChar::kFlagInView);
  Host().OnScrDecode_SetPos(0, x, 999.0f, z, 0);
  ExpectNear(Own()->GetMove().GetTarget(), Vec3D(x, land->Get_Y(x, z), z), kNear, "own");
}

TEST_F(ScriptPlayTest, TheCameraMovesTurnsAndZoomsOverItsTime) {
  ASSERT_TRUE(Enter());
  Camera* camera = Camera::GetInst();
  const Vec3D at = camera->GetAt();
  const Vec3D target(at.x + 100.0f, at.y, at.z - 40.0f);
  // The target lies 100 along x and 40 back along z from the current look-at point, reached over
  // 1000 ms.
  Host().OnScrDecode_CamMoveToPos(target.x, target.y, target.z, 1000);
  plat::sys::AdvanceFakeClock(500);
  // The camera takes its progress from the fake clock, not from the zero elapsed time passed here;
  // at 500 of 1000 ms it is half way.
  camera->Update(0.0f, nullptr);
  ExpectNear(camera->GetAt(), at + (target - at) * 0.5f, 0.5f, "half way");
  // 600 more ms passes the end, so the move stops on the target itself.
  plat::sys::AdvanceFakeClock(600);
  camera->Update(0.0f, nullptr);
  ExpectNear(camera->GetAt(), target, kNear, "there");

  // A quarter turn about the look-at point keeps the distance.
  const Vec3D offset = camera->GetPos() - camera->GetAt();
  // A 90 degree turn about y over 1000 ms; 1001 ms makes sure the turn is finished.
  Host().OnScrDecode_CamRot(0.0f, 90.0f, 0.0f, 1000);
  plat::sys::AdvanceFakeClock(1001);
  camera->Update(0.0f, nullptr);
  const Vec3D turned = camera->GetPos() - camera->GetAt();
  EXPECT_NEAR(turned.Mag(), offset.Mag(), 0.01f);
  // For a quarter turn the dot product of the old and new horizontal offsets is near zero.
  EXPECT_NEAR(turned.x * offset.x + turned.z * offset.z, 0.0f, 0.5f) << "a right angle in the ground plane";
  EXPECT_NEAR(turned.y, offset.y, 0.01f);

  Host().OnScrDecode_CamZoom(1.4f, 400);
  plat::sys::AdvanceFakeClock(401);
  camera->Update(0.0f, nullptr);
  // Once its 400 ms are over, the ratio sits exactly on the requested 1.4.
  EXPECT_FLOAT_EQ(camera->GetRatio(), 1.4f);
}

TEST_F(ScriptPlayTest, CameraActionsOfNoTimeCompleteAtTheNextFrame) {
  ASSERT_TRUE(Enter());
  Camera* camera = Camera::GetInst();
  Host().OnScrDecode_CamMoveToPos(120.5f, 0.0f, 88.0f, 0);
  Host().OnScrDecode_CamRot(0.0f, 45.0f, 0.0f, 0);
  Host().OnScrDecode_CamZoom(1.25f, 0);
  // One update without any clock movement must finish all three zero-time actions.
  camera->Update(0.0f, nullptr);
  ExpectNear(camera->GetAt(), Vec3D(120.5f, 0.0f, 88.0f), kNear, "moved");
  EXPECT_TRUE(Finite(camera->GetPos()));
  EXPECT_FLOAT_EQ(camera->GetRatio(), 1.25f);
  // None of the three transitions may still be running after that frame.
  EXPECT_FALSE(camera->IsDamp() || camera->IsRotating() || camera->IsZooming());
  // The final matrix must stay finite as well as the position.
  EXPECT_TRUE(std::isfinite(camera->GetFinalMatrix()->m[0][0]));
}

TEST_F(ScriptPlayTest, TheCameraFollowsACharacterOrAPointTheScriptNames) {
  ASSERT_TRUE(Enter());
  Camera* camera = Camera::GetInst();
  // Following a character puts the move marker on that entity, and after one update the camera
  // looks at his position.
  Host().OnScrDecode_CamMoveToChar(kOtherId, 0);
  EXPECT_EQ(play_->GetMoveMarker().GetEntity(), Other());
  camera->Update(0.0f, nullptr);
  ExpectNear(camera->GetAt(), Other()->GetPos(), kNear, "at the other player");
  // One that is not there changes nothing.
  Host().OnScrDecode_CamMoveToChar(4242, 0);
  EXPECT_EQ(play_->GetMoveMarker().GetEntity(), Other());

  // CamPos detaches the marker from any entity and places it on the point exactly, so the
  // tolerance is zero.
  Host().OnScrDecode_CamPos(350.0f, 6.0f, 200.0f, 0);
  EXPECT_EQ(play_->GetMoveMarker().GetEntity(), nullptr);
  ExpectNear(play_->GetMoveMarker().GetPos(), Vec3D(350.0f, 6.0f, 200.0f), 0.0f, "the marker");
  // A full play frame, not only the camera's, still leaves the view on the point.
  play_->Update(0.016f, nullptr);
  ExpectNear(camera->GetAt(), Vec3D(350.0f, 6.0f, 200.0f), kNear, "the camera stays on the point");
}

TEST_F(ScriptPlayTest, AChatLineShowsAsBalloonAndInTheConsole) {
  ASSERT_TRUE(Enter());
  // The text form is the name, a signature with one letter per field ("is" is an integer then a
  // string), then the values. Id 0 speaks as the own character.
  ASSERT_TRUE(Queue("ChatMsg ( \"is\" : 2001, \"Well met, Mirelle!\" )\r\n"
                    "ChatMsg ( \"is\" : 0, \"Hello\" )\r\n"));
  RunScript(0);
  EXPECT_EQ(Other()->GetChatText(), "Well met, Mirelle!");
  EXPECT_GT(Other()->GetChatCount(), 0u);
  EXPECT_EQ(Own()->GetChatText(), "Hello");
  // Only the newest console line is checked: the own character's words show as ">Mirelle: Hello"
  // in white, 0xFFFFFFFF.
  EXPECT_EQ(NewestLine(), ">Mirelle: Hello");
  EXPECT_EQ(NewestColour(), 0xFFFFFFFFu);
  // Called on the host directly, without compiling; an unknown id adds no console line.
  Host().OnScrDecode_ChatMsg(4242, "Nobody");
  EXPECT_EQ(NewestLine(), ">Mirelle: Hello") << "a character that is not there writes nothing";
}

TEST_F(ScriptPlayTest, ExpressionsFaceAndSkinChangeTheNamedCharacter) {
  ASSERT_TRUE(Enter());
  // An emotion puts the character in the state named "Exp", playing the named motion.
  Host().OnScrDecode_Emotion(0, "ISelCh");
  ASSERT_NE(Own()->GetState(), nullptr);
  EXPECT_EQ(Own()->GetState()->GetName(), "Exp");
  EXPECT_TRUE(Own()->GetAni().IsMotion("ISelCh"));
  // An unknown motion name must not fail the call; nothing is checked after it.
  Host().OnScrDecode_Emotion(0, "NoSuchMotion");

  // Facing: the same turn as the character's own FaceTo for the same offset.
  const Vec3D other = Other()->GetPos();
  // StareAt with the offset (+10, -3) from the other player's position must give the same rotation
  // as FaceTo with that offset on the own character.
  Host().OnScrDecode_StareAt(kOtherId, other.x + 10.0f, 0.0f, other.z - 3.0f);
  const Vec3D own = Own()->GetPos();
  Own()->FaceTo(own.x + 10.0f, 0.0f, own.z - 3.0f);
  EXPECT_FLOAT_EQ(Other()->GetRot().y, Own()->GetRot().y);
  // The opposite offset must give a different rotation, so the equality above does not come from
  // neither character turning.
  Host().OnScrDecode_StareAt(0, own.x - 10.0f, 0.0f, own.z + 3.0f);
  EXPECT_NE(Own()->GetRot().y, Other()->GetRot().y);

  CharAni& ani = Own()->GetAni();
  // Skins 0 and 1 must both exist and differ; the test compares the pointers, not their contents.
  Host().OnScrDecode_SetSkin(0, 0);
  ChSkin* first = ani.GetSkin();
  Host().OnScrDecode_SetSkin(0, 1);
  ChSkin* second = ani.GetSkin();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Numbers past the known skins, one of them past 16 bits, leave the current skin in place.
  for (u32 unknown : {2u, 9u, 65536u}) {
    Host().OnScrDecode_SetSkin(0, unknown);
    EXPECT_EQ(ani.GetSkin(), second) << unknown << " leaves the skin as it was";
  }
}

TEST_F(ScriptPlayTest, SoundsPlayByNameAndANamelessOrMissingOneIsNotFatal) {
  ASSERT_TRUE(Enter());
  Host().OnScrDecode_PlaySnd("/Rc/Sound/Chime.wav");
  RcGroup* sounds = MgrRc::GetInst()->FindGp(RcGroupName::kEffSnd);
  ASSERT_NE(sounds, nullptr);
  auto* chime = dynamic_cast<RcWave*>(sounds->Find("/Rc/Sound/Chime.wav"));
  ASSERT_NE(chime, nullptr);
  // The wave may hold no sound, for instance without a device, so playing is checked only when it
  // does.
  if (chime->HasSound()) {
    EXPECT_NE(chime->IsPlaying(), 0);
  }
  // Neither an empty name nor a missing file may end the run; the missing one is written to the
  // error file.
  Host().OnScrDecode_PlaySnd("");
  Host().OnScrDecode_PlaySnd("/Rc/Sound/Missing.wav");
  EXPECT_FALSE(DrainQuit());
  EXPECT_TRUE(HasError("OnScrDecode_PlaySnd : no sound named"));
}

TEST_F(ScriptPlayTest, MusicChangesAndAMissingFileLeavesItAsItWas) {
  // Music is switched on before entry, so the play logic starts with it enabled.
  SvrEnv::GetInst()->m_bBGM = true;
  ASSERT_TRUE(Enter());
  plat::audio::MusicPlayer* player = SvrMedia::GetInst()->GetPlayer();
  // Without a player the music checks cannot run, and the test is skipped.
  if (player == nullptr) GTEST_SKIP() << "no sound device";
  SvrMedia::GetInst()->Resume();
  Host().OnScrDecode_PlayBGM("/Rc/BGM/ChSel.mp3");
  EXPECT_TRUE(player->HasMusic());
  EXPECT_EQ(player->GetState(), plat::audio::MusicPlayer::State::kRunning);
  // A missing file is logged, and the music already loaded keeps running.
  Host().OnScrDecode_PlayBGM("/Rc/BGM/Missing.mp3");
  EXPECT_TRUE(HasError("OnScrDecode_PlayBGM : Cannot load bgm file : /Rc/BGM/Missing.mp3"));
  EXPECT_EQ(player->GetState(), plat::audio::MusicPlayer::State::kRunning);
  EXPECT_TRUE(player->HasMusic());
}

TEST_F(ScriptPlayTest, TheInterfaceWeatherAndEffectsFollowTheScript) {
  ASSERT_TRUE(Enter());
  EntDynamicEffect* weather = play_->GetLevel()->GetWeather().GetEffect();
  ASSERT_NE(weather, nullptr);
  // The weather needs at least two shapes, so a switch shows up as a different current effect.
  ASSERT_GE(weather->TotalShape(), 2);
  // The effect shown before any script runs, kept for comparison.
  const RcEffect* rain = weather->GetCurEffect();
  const size_t effects = play_->GetEffectSet().Count();
  // Three statements on one line; CreateSFX's "ifff" gives effect 3 at (10, 8, 20).
  ASSERT_TRUE(Queue("ShowItf ( \"i\" : 0 ) SetWeather ( \"i\" : 1 ) CreateSFX ( \"ifff\" : 3, 10, 8, 20 )"));
  RunScript(0);
  EXPECT_FALSE(play_->GetInterface().IsActive());
  EXPECT_NE(weather->GetCurEffect(), rain);
  // Exactly one effect record is added, found at the old count as its index.
  ASSERT_EQ(play_->GetEffectSet().Count(), effects + 1);
  const EffectRec* rec = play_->GetEffectSet().GetRec(effects);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->dwNumber, 3u);
  // Rate 30 and life 1000 are not in the script; the play logic supplies them.
  EXPECT_EQ(rec->wRate, 30);
  EXPECT_EQ(rec->wBoneOrLife, 1000);
  ExpectNear(rec->vPos, Vec3D(10.0f, 8.0f, 20.0f), 0.0f, "the effect");
  // ShowItf with 7, not only 1, turns the interface back on. Weather 0 brings back the first
  // effect, and the unknown 9 leaves it there.
  ASSERT_TRUE(Queue("ShowItf ( \"i\" : 7 ) SetWeather ( \"i\" : 0 ) SetWeather ( \"i\" : 9 )"));
  RunScript(0);
  EXPECT_TRUE(play_->GetInterface().IsActive());
  EXPECT_EQ(weather->GetCurEffect(), rain) << "an unknown weather leaves it as it was";
}

TEST_F(ScriptPlayTest, RemovingACharacterNeverTakesTheOwnOneAndLeavesTheCameraOnItsPlace) {
  ASSERT_TRUE(Enter());
  EntChar* own = Own();
  // Tries id 0, the own id 1002 and an unknown id; the own character survives both ways of naming
  // it, and the error file says so.
  for (u32 id : {0u, kOwnId, 4242u}) Host().OnScrDecode_DestroyDummy(id);
  EXPECT_EQ(Own(), own);
  EXPECT_EQ(play_->GetPlayers().Find(kOwnId), own);
  EXPECT_TRUE(HasError("OnScrDecode_DestroyDummy : 1002 is the own character and stays"));

  // The camera follows the other player first, so his removal tests that the marker lets go of
  // him.
  Host().OnScrDecode_CamMoveToChar(kOtherId, 0);
  const Vec3D where = Other()->GetPos();
  Host().OnScrDecode_DestroyDummy(kOtherId);
  EXPECT_EQ(play_->GetPlayers().Find(kOtherId), nullptr);
  EXPECT_EQ(play_->GetMoveMarker().GetEntity(), nullptr);
  // The marker stays exactly where he stood.
  ExpectNear(play_->GetMoveMarker().GetPos(), where, 0.0f, "the marker");
  // A frame and a render after the removal must not touch the removed character.
  play_->Update(0.016f, nullptr);
  play_->Render(0.016f);
  // CreateDummy does not bring him back: the players list still has no 2001.
  Host().OnScrDecode_CreateDummy(kOtherId, 1.0f, 2.0f, 3.0f, 4);
  EXPECT_EQ(play_->GetPlayers().Find(kOtherId), nullptr);
}

TEST_F(ScriptPlayTest, TheStartScriptRunsOneStatementADueTick) {
  // ExecSpeed 100 makes each later statement wait 100 ms on the fake clock.
  WriteEtx("Rc/Script/Start.scr",
           "ExecSpeed ( \"f\" : 100 )\r\nShowItf ( \"i\" : 0 )\r\nSetWeather ( \"i\" : 1 )\r\nShowItf ( \"i\" : 1 )\r\n");
  SvrEnv::GetInst()->m_strRunScript = "/Rc/Script/Start.scr";
  ASSERT_TRUE(Enter());
  TScript& script = play_->GetScript();
  // The first frame (the entry's own, or this one) sets the speed.
  play_->Update(0.016f, nullptr);
  // After the first frame ExecSpeed has run, leaving three statements.
  EXPECT_EQ(script.GetQueued(), 3u);
  play_->Update(0.016f, nullptr);
  EXPECT_EQ(script.GetQueued(), 3u) << "not due yet";
  // 100 ms on, ShowItf 0 runs and two remain.
  plat::sys::AdvanceFakeClock(100);
  play_->Update(0.016f, nullptr);
  EXPECT_EQ(script.GetQueued(), 2u);
  EXPECT_FALSE(play_->GetInterface().IsActive());
  // 99 ms is one short of the wait, so nothing runs.
  plat::sys::AdvanceFakeClock(99);
  play_->Update(0.016f, nullptr);
  EXPECT_EQ(script.GetQueued(), 2u);
  // At the full 100 ms SetWeather runs; 100 ms later the last ShowItf turns the interface back on.
  plat::sys::AdvanceFakeClock(1);
  play_->Update(0.016f, nullptr);
  plat::sys::AdvanceFakeClock(100);
  play_->Update(0.016f, nullptr);
  EXPECT_EQ(script.GetQueued(), 0u);
  EXPECT_TRUE(play_->GetInterface().IsActive());
}

TEST_F(ScriptPlayTest, TheDemoIntroRunsThroughWithoutAWarning) {
  SvrEnv::GetInst()->m_strRunScript = "/Rc/Script/Intro.scr";
  ASSERT_TRUE(Enter());
  EXPECT_GT(play_->GetScript().GetQueued(), 5u);
  const RcEffect* rain = play_->GetLevel()->GetWeather().GetEffect()->GetCurEffect();
  // Frames of 0.1 s with the clock moving 100 ms each, at most 2000 of them, so the script has up
  // to 200 s.
  RunScript(100, 0.1f, 2000);
  EXPECT_EQ(play_->GetScript().GetQueued(), 0u);
  EXPECT_FALSE(Other()->GetChatText().empty()) << "the other player greets";
  EXPECT_NE(NewestLine().find(">Tobin: "), std::string::npos) << NewestLine();
  EXPECT_NE(play_->GetLevel()->GetWeather().GetEffect()->GetCurEffect(), rain) << "snow";
  EXPECT_TRUE(play_->GetInterface().IsActive());
  EXPECT_EQ(play_->GetMoveMarker().GetEntity(), Own()) << "the camera follows the own character again";
  // No error from the interpreter, the host callbacks or the parser may appear during the whole
  // intro.
  EXPECT_FALSE(HasError("TScript") || HasError("OnScrDecode") || HasError("ScrParser"));
  EXPECT_FALSE(DrainQuit());
}

}  // namespace
