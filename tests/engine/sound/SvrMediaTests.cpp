// Background music on the dummy audio driver: loading by the bytes whatever
// the name, playing, stopping, pausing, muting and resuming, looping at the
// end through Update, restarting near the end (never for music of unknown
// length), and the music switch off leaving every call without effect.
#include <gtest/gtest.h>

#include <cmath>

#include <SDL_mixer.h>

#include <chrono>
#include <thread>

#include "FlacWriter.h"
#include "Kernel.h"
#include "SoundTestSupport.h"
#include "SvrEnv.h"
#include "SvrMedia.h"

namespace {

using plat::audio::MusicPlayer;

// Each test writes its music first, then calls Start, then Load. State dereferences the player, so
// the music-switch-off test checks GetPlayer instead.
class SvrMediaTest : public SoundTest {
 protected:
  static SvrMedia* Media() { return SvrMedia::GetInst(); }
  // A tune of `notes` notes of 100 ms in a file named like an MP3.
  static void WriteMusic(const std::string& path, int notes) {
    std::vector<double> tune;
    // The notes alternate between 262 and 392 Hz. Thirty notes of 100 ms give the 3.0 s Duration
    // checked in the first test. The bytes are a wave, and they load under an .mp3 name.
    for (int i = 0; i < notes; ++i) tune.push_back(i % 2 == 0 ? 262.0 : 392.0);
    WriteBytes(path, wavewrite::Tune({2, 22050, 16}, tune, 100));
  }
  static MusicPlayer::State State() { return Media()->GetPlayer()->GetState(); }
};

TEST_F(SvrMediaTest, LoadsAFileByItsBytesAndPlaysItAtFullVolume) {
  WriteMusic("Rc/BGM/ChSel.mp3", 30);
  Start();
  // The kernel registers the media server under id 19.
  EXPECT_EQ(Kernel::FindSvr(19), Media());
  ASSERT_NE(Media()->GetPlayer(), nullptr);
  // A missing file fails to load but leaves the server usable for the next Load.
  EXPECT_FALSE(Media()->Load("/Rc/BGM/Missing.mp3"));
  ASSERT_TRUE(Media()->Load("/Rc/BGM/ChSel.mp3"));
  EXPECT_EQ(State(), MusicPlayer::State::kStopped);  // not before Play
  EXPECT_NEAR(Media()->GetPlayer()->Duration(), 3.0, 0.05);
  ASSERT_TRUE(Media()->Play(0));
  EXPECT_EQ(State(), MusicPlayer::State::kRunning);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
  // Update answers true while the music runs and is not muted.
  EXPECT_TRUE(Media()->Update(0u, nullptr));
  EXPECT_TRUE(NewErrors().empty());
}

TEST_F(SvrMediaTest, AFileThatIsNoMusicDoesNotLoad) {
  // Sixty-four bytes with no header of any format are refused, even though the name says MP3.
  WriteBytes("Rc/BGM/Noise.mp3", wavewrite::Bytes(64, 0x33));
  Start();
  EXPECT_FALSE(Media()->Load("/Rc/BGM/Noise.mp3"));
}

TEST_F(SvrMediaTest, MuteHoldsPlayAndUpdateUntilResumeWhichDoesNotRestartStoppedMusic) {
  WriteMusic("Rc/BGM/m.mp3", 30);
  Start();
  ASSERT_TRUE(Media()->Load("/Rc/BGM/m.mp3"));
  ASSERT_TRUE(Media()->Play(0));
  // Mute sets the music volume to 0 and raises the stopped mark, and that mark makes Play and
  // Update refuse. The player itself keeps running.
  EXPECT_TRUE(Media()->Mute());
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_TRUE(Media()->IsStopped());
  EXPECT_FALSE(Media()->Play(0));
  EXPECT_FALSE(Media()->Update(0u, nullptr));
  EXPECT_EQ(State(), MusicPlayer::State::kRunning);  // muted, not stopped

  // Resume clears the mark and restores full volume.
  EXPECT_TRUE(Media()->Resume());
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
  EXPECT_TRUE(Media()->Stop());
  EXPECT_EQ(State(), MusicPlayer::State::kStopped);
  // After a real Stop, Resume clears the mark but starts nothing: the mixer plays no music.
  EXPECT_TRUE(Media()->Resume());
  EXPECT_EQ(State(), MusicPlayer::State::kStopped);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SvrMediaTest, PauseAndStopKeepThePositionAndPlayGoesOn) {
  // Fifty notes make 5.0 s, so 2.0 s is far enough from the end that Play does not start the music
  // over.
  WriteMusic("Rc/BGM/m.mp3", 50);
  Start();
  ASSERT_TRUE(Media()->Load("/Rc/BGM/m.mp3"));
  MusicPlayer* player = Media()->GetPlayer();
  // The mixer seeks in wave files by whole seconds.
  ASSERT_TRUE(player->SetPosition(2.0));
  ASSERT_TRUE(Media()->Play(0));
  // Pause keeps the position, and the stopped mark refuses Play until Resume clears it.
  EXPECT_TRUE(Media()->Pause());
  EXPECT_EQ(State(), MusicPlayer::State::kPaused);
  EXPECT_FALSE(Media()->Play(0));  // the stopped mark holds it
  EXPECT_TRUE(Media()->Resume());
  ASSERT_TRUE(Media()->Play(0));
  EXPECT_EQ(State(), MusicPlayer::State::kRunning);
  EXPECT_GE(player->Position(), 1.95);
  EXPECT_TRUE(Media()->Stop());
  const double stopped_at = player->Position();
  EXPECT_GE(stopped_at, 1.95);
  EXPECT_TRUE(Media()->Resume());
  ASSERT_TRUE(Media()->Play(0));
  // Played on from the whole second it stopped in (a slow machine stops
  // past 2.0).
  EXPECT_GE(player->Position(), std::floor(stopped_at) - 0.05);
}

TEST_F(SvrMediaTest, PlayNearTheEndStartsOverAndEarlierGoesOn) {
  WriteMusic("Rc/BGM/m.mp3", 30);
  Start();
  ASSERT_TRUE(Media()->Load("/Rc/BGM/m.mp3"));
  MusicPlayer* player = Media()->GetPlayer();
  // Thirty notes make 3.0 s, so 2.5 s counts as near the end and Play starts from the beginning.
  ASSERT_TRUE(player->SetPosition(2.5));  // half a second before the end
  ASSERT_TRUE(Media()->Play(0));
  EXPECT_LT(player->Position(), 0.5);
  ASSERT_TRUE(Media()->Stop());
  ASSERT_TRUE(Media()->Resume());
  // At 1.0 s of 3.0 s, Play goes on from the set position.
  ASSERT_TRUE(player->SetPosition(1.0));
  ASSERT_TRUE(Media()->Play(0));
  EXPECT_GE(player->Position(), 0.95);
}

// A stream that does not say its length (duration 0) is never near its end:
// Play goes on from where it is, and Update still starts it again when it
// ends.
TEST_F(SvrMediaTest, MusicOfUnknownLengthGoesOnWhenPlayedAgainAndStillLoops) {
  const wavewrite::Pcm pcm{2, 22050, 16};
  // Two notes of 2000 ms make 4 s of sound in the long stream. The short one is a single 300 ms
  // note, so it ends often within the wait.
  WriteBytes("Rc/BGM/long.mp3", wavewrite::FlacOfUnknownLength(pcm, wavewrite::TuneSamples(pcm, {262.0, 392.0}, 2000)));
  WriteBytes("Rc/BGM/short.mp3", wavewrite::FlacOfUnknownLength(pcm, wavewrite::TuneSamples(pcm, {262.0}, 300)));
  Start();
  ASSERT_TRUE(Media()->Load("/Rc/BGM/long.mp3"));
  MusicPlayer* player = Media()->GetPlayer();
  ASSERT_EQ(player->Duration(), 0.0) << "the mixer tells this stream's length";
  ASSERT_TRUE(Media()->Play(0));
  ASSERT_TRUE(WaitFor([player] { return player->Position() >= 1.0; }, 10000)) << player->Position();
  // Playing again before the end goes on from about 1 s, since a length of 0 never counts as near
  // the end.
  ASSERT_TRUE(Media()->Play(0));
  EXPECT_GE(player->Position(), 0.95) << "started over";

  ASSERT_TRUE(Media()->Load("/Rc/BGM/short.mp3"));
  ASSERT_TRUE(Media()->Play(0));
  int restarts = 0;
  double last = 0.0;
  EXPECT_TRUE(WaitFor(
      [&] {
        Media()->Update(0u, nullptr);
        const double position = player->Position();
        // A drop of more than 0.1 s counts as a restart. For example, last 0.29 and now 0.02 gives
        // 0.12 < 0.29. The condition calls Update on every 5 ms poll, and Update is what starts
        // the stream again.
        if (position + 0.1 < last) ++restarts;
        last = position;
        return restarts >= 2;
      },
      10000))
      << restarts << " restarts";
}

TEST_F(SvrMediaTest, UpdateStartsTheMusicAgainAtItsEnd) {
  // In 1.5 s the 0.3 s tune can end about five times, and each end needs Update to start it again.
  WriteMusic("Rc/BGM/short.mp3", 3);  // 0.3 s
  Start();
  ASSERT_TRUE(Media()->Load("/Rc/BGM/short.mp3"));
  ASSERT_TRUE(Media()->Play(0));
  int restarts = 0;
  MusicPlayer* player = Media()->GetPlayer();
  double last = 0.0;
  const long long end = NowMs() + 1500;
  while (NowMs() < end) {
    Media()->Update(0u, nullptr);
    const double position = player->Position();
    // A position that falls by more than 0.1 s since the last 10 ms sample means the music started
    // over.
    if (position + 0.1 < last) ++restarts;
    last = position;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GE(restarts, 2);
  EXPECT_EQ(State(), MusicPlayer::State::kRunning);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(SvrMediaTest, WithoutUpdateTheMusicEndsOnce) {
  WriteMusic("Rc/BGM/short.mp3", 2);
  Start();
  ASSERT_TRUE(Media()->Load("/Rc/BGM/short.mp3"));
  ASSERT_TRUE(Media()->Play(0));
  EXPECT_TRUE(WaitFor([] { return Mix_PlayingMusic() == 0; }, 5000));
  // The completion is handed out once: a second take answers false.
  EXPECT_TRUE(Media()->GetPlayer()->TakeCompletion());
  EXPECT_FALSE(Media()->GetPlayer()->TakeCompletion());
  EXPECT_EQ(State(), MusicPlayer::State::kStopped);
}

TEST_F(SvrMediaTest, ReplayStartsOverAfterAStop) {
  WriteMusic("Rc/BGM/m.mp3", 30);
  Start();
  ASSERT_TRUE(Media()->Load("/Rc/BGM/m.mp3"));
  // The position 2.5 s is left over from before the Stop, and Replay runs the music again
  // regardless.
  ASSERT_TRUE(Media()->GetPlayer()->SetPosition(2.5));
  ASSERT_TRUE(Media()->Play(0));
  ASSERT_TRUE(Media()->Stop());
  EXPECT_TRUE(Media()->Replay());
  EXPECT_FALSE(Media()->IsStopped());
  EXPECT_EQ(State(), MusicPlayer::State::kRunning);
}

TEST_F(SvrMediaTest, WithTheMusicSwitchOffEveryCallDoesNothing) {
  // Music is off and sound is on, so no player is created at Start.
  WriteUserSwitches(false, true);
  WriteMusic("Rc/BGM/ChSel.mp3", 3);
  Start();
  ASSERT_FALSE(SvrEnv::GetInst()->m_bBGM);
  EXPECT_EQ(Media()->GetPlayer(), nullptr);
  EXPECT_FALSE(Media()->Load("/Rc/BGM/ChSel.mp3"));
  EXPECT_FALSE(Media()->Play(0));
  EXPECT_FALSE(Media()->Stop());
  EXPECT_FALSE(Media()->Pause());
  EXPECT_FALSE(Media()->Mute());
  EXPECT_FALSE(Media()->Resume());
  EXPECT_FALSE(Media()->Replay());
  EXPECT_FALSE(Media()->Update(0u, nullptr));
  // With no player, IsStopped answers false rather than reporting a stopped mark.
  EXPECT_FALSE(Media()->IsStopped());
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SvrMediaTest, DestroyStopsTheMusicAndLogs) {
  WriteMusic("Rc/BGM/m.mp3", 30);
  Start();
  ASSERT_TRUE(Media()->Load("/Rc/BGM/m.mp3"));
  ASSERT_TRUE(Media()->Play(0));
  // Uninit is called here and again by TearDown.
  Kernel::Uninit();
  EXPECT_EQ(Media()->GetPlayer(), nullptr);
  EXPECT_EQ(Media()->GetFlag(SvrBase::kCreated), 0u);
  // The whole log is read, not just the new lines, since the shutdown line comes after the Start
  // mark anyway.
  const std::vector<std::string> log = LogTexts(PathOf("Varnoth.log"));
  EXPECT_NE(std::find(log.begin(), log.end(), "[SvrMedia] destroyed."), log.end());
  // After destroy, Load fails just as it does with the music switch off.
  EXPECT_FALSE(Media()->Load("/Rc/BGM/m.mp3"));
}

}  // namespace
