// The sound server and waves as resources: a wave of every kind of file loads
// (with sound, or without and without a word), records no type number, plays,
// loops, stops and restarts as asked; the sound fills and restores its
// buffers; a machine without a sound device starts without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "Kernel.h"
#include "MgrRc.h"
#include "RcWave.h"
#include "SoundTestSupport.h"
#include "SoundManager.h"
#include "SvrEnv.h"
#include "SvrMedia.h"
#include "SvrPlaySound.h"
#include "SvrSound.h"
#include "WaveFile.h"
#include "platform/audio/device.h"
#include "platform/sys/file.h"
#include "scoped_env.h"

namespace {

using wavewrite::Broken;

// GetWave asks the resource manager for a kWav resource in the effect-sound group and gives null
// when the result is not an RcWave.
class RcWaveTest : public SoundTest {
 protected:
  RcWave* GetWave(const std::string& path) {
    return dynamic_cast<RcWave*>(MgrRc::GetInst()->GetRc(RcGroupName::kEffSnd, path, RcType::kWav));
  }
};

// After Start, Kernel::FindSvr(15) must return the sound server singleton. Update succeeds once a
// manager exists, no error is logged, and the log gains the line "[SvrSound] created.".
TEST_F(RcWaveTest, TheSoundServerStartsOnTheDummyDriver) {
  Start();
  SvrSound* server = SvrSound::GetInst();
  EXPECT_EQ(Kernel::FindSvr(15), server);
  EXPECT_TRUE(server->Update(0u, nullptr));
  ASSERT_NE(server->GetManager(), nullptr);
  EXPECT_TRUE(NewErrors().empty());
  const std::vector<std::string> log = LogTexts(PathOf("Varnoth.log"));
  EXPECT_NE(std::find(log.begin(), log.end(), "[SvrSound] created."), log.end());
}

// The resource is requested as kWav, but it records kNone as its type. A group lookup by kWav
// therefore finds nothing, while a lookup by kNone finds this wave. NewRc(kWav) still builds an
// RcWave.
TEST_F(RcWaveTest, AWaveIsMadeForTypeWavAndRecordsNoType) {
  WriteBytes("Rc/Sound/a.wav", wavewrite::Tone({1, 22050, 8}, 440.0, 50));
  Start();
  RcWave* wave = GetWave("/Rc/Sound/a.wav");
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->GetType(), RcType::kNone);
  EXPECT_TRUE(wave->HasSound());
  RcGroup* group = MgrRc::GetInst()->FindGp(RcGroupName::kEffSnd);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Find(RcType::kWav, 0), nullptr);
  EXPECT_EQ(group->Find(RcType::kNone, 0), wave);
  std::unique_ptr<RcBase> made(RcBase::NewRc(RcType::kWav));
  EXPECT_NE(dynamic_cast<RcWave*>(made.get()), nullptr);
}

// name labels the case in test names and output, bytes makes the file contents, and sounds says
// whether the wave should end up playable.
struct FileCase {
  const char* name;
  std::function<wavewrite::Bytes()> bytes;
  bool sounds;
};

// Lets gtest print a case by its name instead of dumping the std::function.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class RcWaveFileTest : public RcWaveTest, public ::testing::WithParamInterface<FileCase> {};

// Every file, broken or missing, yields a wave object and writes no log or error line. Play makes
// only the playable waves report IsPlaying as 1.
TEST_P(RcWaveFileTest, LoadsWithSoundOrWithoutAndWithoutAWord) {
  const FileCase& c = GetParam();
  WriteBytes("Rc/Sound/case.wav", c.bytes());
  Start();
  RcWave* wave = GetWave("/Rc/Sound/case.wav");
  ASSERT_NE(wave, nullptr);  // a wave that cannot sound still loads
  EXPECT_EQ(NewLines(), std::vector<std::string>{});
  EXPECT_EQ(wave->HasSound(), c.sounds);
  wave->Play(RcWave::kPlayOnce);  // without sound: does nothing
  EXPECT_EQ(wave->IsPlaying(), c.sounds ? 1 : 0);
}

// The four PCM layouts (8 and 16 bits, mono and stereo) play. Each broken form and the empty,
// missing file load silent. The last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Files, RcWaveFileTest,
    ::testing::Values(
        FileCase{"Mono8", [] { return wavewrite::Tone({1, 22050, 8}, 440.0, 300); }, true},
        FileCase{"Stereo8", [] { return wavewrite::Tone({2, 11025, 8}, 440.0, 300); }, true},
        FileCase{"Mono16", [] { return wavewrite::Tone({1, 44100, 16}, 440.0, 300); }, true},
        FileCase{"Stereo16", [] { return wavewrite::Tone({2, 22050, 16}, 440.0, 300); }, true},
        FileCase{"Truncated", [] { return wavewrite::BrokenWave(Broken::kTruncated); }, false},
        FileCase{"DataTooLarge", [] { return wavewrite::BrokenWave(Broken::kDataTooLarge); }, false},
        FileCase{"ShortFormat", [] { return wavewrite::BrokenWave(Broken::kShortFormat); }, false},
        FileCase{"LyingExtraCount", [] { return wavewrite::BrokenWave(Broken::kLyingExtraCount); }, false},
        FileCase{"NonPcm", [] { return wavewrite::BrokenWave(Broken::kNonPcm); }, false},
        FileCase{"EmptyData", [] { return wavewrite::BrokenWave(Broken::kEmptyData); }, false},
        FileCase{"Missing", [] { return wavewrite::Bytes(); }, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(RcWaveTest, AMissingFileLoadsWithoutSoundAndWithoutAWord) {
  Start();
  RcWave* wave = GetWave("/Rc/Sound/none.wav");
  ASSERT_NE(wave, nullptr);
  EXPECT_FALSE(wave->HasSound());
  EXPECT_EQ(NewLines(), std::vector<std::string>{});
}

// The tone lasts 1000 ms, and the second Play comes about 600 ms in. A second kPlayOnce lets the
// remaining ~400 ms run out, while kPlayRestart plays all 1000 ms again. The 700 ms threshold lies
// between the two outcomes.
TEST_F(RcWaveTest, PlayOnceTwiceGoesOnWhilePlayRestartStartsOver) {
  WriteBytes("Rc/Sound/long.wav", wavewrite::Tone({1, 22050, 16}, 440.0, 1000));
  Start();
  RcWave* wave = GetWave("/Rc/Sound/long.wav");
  ASSERT_NE(wave, nullptr);
  for (unsigned char second : {RcWave::kPlayOnce, RcWave::kPlayRestart}) {
    // Stopping first makes each round start from the beginning of the tone.
    wave->Stop();
    wave->Play(RcWave::kPlayOnce);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_EQ(wave->IsPlaying(), 1);
    const long long again = NowMs();
    wave->Play(second);
    ASSERT_TRUE(WaitFor([&] { return wave->IsPlaying() == 0; }, 5000));
    const long long rest = NowMs() - again;
    // About 400 ms were left, and a restart plays the whole second.
    if (second == RcWave::kPlayOnce) {
      EXPECT_LT(rest, 700) << "the second Play(1) restarted the wave";
    } else {
      EXPECT_GE(rest, 700) << "Play(2) did not start over";
    }
  }
}

// Mode 3 plays nothing. Looping keeps a 40 ms tone sounding past 300 ms. Replay after Stop plays
// the wave once, without looping.
TEST_F(RcWaveTest, LoopsUntilStoppedAndPlaysNothingForOtherModes) {
  WriteBytes("Rc/Sound/short.wav", wavewrite::Tone({1, 22050, 8}, 440.0, 40));
  Start();
  RcWave* wave = GetWave("/Rc/Sound/short.wav");
  ASSERT_NE(wave, nullptr);
  wave->Play(3);
  EXPECT_EQ(wave->IsPlaying(), 0);
  wave->Play(RcWave::kPlayLoop);
  EXPECT_TRUE(wave->IsLooping());
  EXPECT_FALSE(WaitFor([&] { return wave->IsPlaying() == 0; }, 300));
  wave->Stop();
  EXPECT_EQ(wave->IsPlaying(), 0);
  wave->Replay();
  EXPECT_EQ(wave->IsPlaying(), 1);
  EXPECT_FALSE(wave->IsLooping());
}

// The first file has a short format chunk, so the wave loads silent. After the same path is
// rewritten with a valid tone, Reload reads it again and keeps the wave's name.
TEST_F(RcWaveTest, ReloadMakesTheSoundAgainFromItsFile) {
  WriteBytes("Rc/Sound/r.wav", wavewrite::BrokenWave(Broken::kShortFormat));
  Start();
  RcWave* wave = GetWave("/Rc/Sound/r.wav");
  ASSERT_NE(wave, nullptr);
  EXPECT_FALSE(wave->HasSound());
  WriteBytes("Rc/Sound/r.wav", wavewrite::Tone({1, 22050, 8}, 440.0, 40));
  EXPECT_TRUE(wave->Reload());
  EXPECT_TRUE(wave->HasSound());
  EXPECT_EQ(wave->GetName(), "/Rc/Sound/r.wav");
}

// Three 8-bit samples are placed in an 8-byte buffer. Without a Fill call, the buffer holds what
// the SoundBuffers constructor put there: the samples, then 128, the midpoint of unsigned 8-bit
// PCM, as silence. Fill(buffer, true) repeats the samples instead: 10, 20, 30, 10, 20, 30, 10, 20.
TEST_F(RcWaveTest, FillPadsAShortEightBitWaveWithSilenceOrRepeatsIt) {
  Start();
  const wavewrite::Bytes samples{10, 20, 30};
  const wavewrite::Bytes file = plat::audio::EncodeWave(plat::audio::PcmFormat(1, 8000, 8), samples.data(), 3);
  for (bool repeat : {false, true}) {
    auto wave = std::make_unique<WaveFile>();
    ASSERT_EQ(wave->OpenFromMemory(file.data(), static_cast<u32>(file.size())), snd::kOk);
    std::vector<std::unique_ptr<plat::audio::SoundBuffer>> buffers;
    std::string error;
    buffers.push_back(plat::audio::SoundBuffer::Create(*wave->GetFormat(), 8, &error));
    ASSERT_NE(buffers.back(), nullptr) << error;
    // The buffers and the WaveFile are moved in, so SoundBuffers owns them from here; 8 matches
    // the buffer size created above.
    SoundBuffers sound(std::move(buffers), 8, std::move(wave), 1);
    plat::audio::SoundBuffer* buffer = sound.GetBuffer(0);
    if (repeat) {
      ASSERT_EQ(sound.Fill(buffer, true), snd::kOk);
    }
    const u8* bytes = buffer->Lock();
    const wavewrite::Bytes got(bytes, bytes + 8);
    buffer->Unlock();
    EXPECT_EQ(got, repeat ? (wavewrite::Bytes{10, 20, 30, 10, 20, 30, 10, 20})
                          : (wavewrite::Bytes{10, 20, 30, 128, 128, 128, 128, 128}));
  }
}

TEST_F(RcWaveTest, AWaveLostForGoodGivesUpPlayingInBoundedTime) {
  SvrEnv::GetInst()->m_bBGM = false;  // the music server would keep the mixer open
  WriteBytes("Rc/Sound/lost.wav", wavewrite::Tone({1, 22050, 8}, 440.0, 100));
  Start();
  RcWave* wave = GetWave("/Rc/Sound/lost.wav");
  ASSERT_NE(wave, nullptr);
  ASSERT_TRUE(wave->HasSound());
  // Reset drops the device and closes the mixer, while the RcWave and its sound object stay alive.
  SvrSound::GetInst()->Reset();  // the device goes; the wave stays
  ASSERT_FALSE(plat::audio::MixerOpen());
  const long long before = NowMs();
  // Play reports kBufferLost, and it must do so within 2000 ms instead of retrying without end.
  EXPECT_EQ(wave->GetSound()->Play(0, 0), snd::kBufferLost);
  EXPECT_LT(NowMs() - before, 2000);
  EXPECT_EQ(wave->IsPlaying(), 0);

  // A device that comes back restores and refills the wave as it plays.
  ASSERT_TRUE(SvrSound::GetInst()->Create(nullptr));
  EXPECT_EQ(wave->GetSound()->Play(0, 0), snd::kOk);
  EXPECT_EQ(wave->IsPlaying(), 1);
}

// Initialize refuses 12 bits, so Create answers kNotInitialized. Once initialised at 16 bits, a
// buffer count of 0 or a null output pointer is rejected with kInvalidArg.
TEST_F(RcWaveTest, AFailedFormatStepIsReportedAsAFailure) {
  SoundManager manager;
  EXPECT_TRUE(snd::Failed(manager.Initialize(nullptr, SoundManager::kPriorityLevel, 2, 22050, 12)));
  EXPECT_FALSE(manager.IsInitialized());
  SoundBuffers* out = nullptr;
  EXPECT_EQ(manager.Create(&out, "x.wav", 0, nullptr, 1), snd::kNotInitialized);
  EXPECT_EQ(manager.Initialize(nullptr, SoundManager::kPriorityLevel, 2, 22050, 16), snd::kOk);
  EXPECT_EQ(manager.Create(&out, "x.wav", 0, nullptr, 0), snd::kInvalidArg);
  EXPECT_EQ(manager.Create(nullptr, "x.wav", 0, nullptr, 1), snd::kInvalidArg);
}

// Each Play takes the next free buffer in order 0, 1, 2, so three sounds overlap on three
// channels. When all are busy, GetFreeBuffer still hands back one of them. SetVolume(-600) sets
// all three channels to 64.
TEST_F(RcWaveTest, ASoundOfSeveralBuffersOverlapsItself) {
  WriteBytes("x.wav", wavewrite::Tone({1, 22050, 8}, 440.0, 2000));
  SoundManager manager;
  ASSERT_EQ(manager.Initialize(nullptr, SoundManager::kPriorityLevel, 2, 22050, 16), snd::kOk);
  SoundBuffers* made = nullptr;
  ASSERT_EQ(manager.Create(&made, "x.wav", 0, nullptr, 3), snd::kOk);
  // Create hands out an owned object, taken here by unique_ptr.
  std::unique_ptr<SoundBuffers> sound(made);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(sound->GetFreeBuffer(), sound->GetBuffer(i));
    ASSERT_EQ(sound->Play(0, 0), snd::kOk);
  }
  EXPECT_EQ(PlayingChannelVolumes().size(), 3u);
  EXPECT_NE(sound->GetFreeBuffer(), nullptr);  // all busy: one of them
  sound->SetVolume(-600);
  EXPECT_EQ(PlayingChannelVolumes(), (std::vector<int>{64, 64, 64}));
  sound->Stop();
  EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(RcWaveTest, WritesAWaveFileWithItsFactChunk) {
  WaveFile out;
  const plat::audio::WaveFormat format = plat::audio::PcmFormat(2, 8000, 16);
  ASSERT_EQ(out.Open("written.wav", &format, WaveFile::kWrite), snd::kOk);
  const u8 samples[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  u32 wrote = 0;
  ASSERT_EQ(out.Write(8, samples, &wrote), snd::kOk);
  EXPECT_EQ(wrote, 8u);
  ASSERT_EQ(out.Close(), snd::kOk);
  std::vector<uint8_t> file;
  ASSERT_TRUE(plat::sys::ReadWholeFile("written.wav", &file));
  // RIFF, fmt (16), fact (4, value 0), data (8).
  ASSERT_EQ(file.size(), 12u + 24u + 12u + 16u);
  EXPECT_EQ(std::string(file.begin() + 36, file.begin() + 40), "fact");
  // ORing the four value bytes tests that the whole 32-bit fact value is 0.
  EXPECT_EQ(file[44] | file[45] | file[46] | file[47], 0);
  WaveFile in;
  ASSERT_EQ(in.Open("written.wav", nullptr, WaveFile::kRead), snd::kOk);
  EXPECT_EQ(*in.GetFormat(), format);
  EXPECT_EQ(in.GetSize(), 8u);
}

// A start without a device writes the lines of a start with one, less the
// sound server's "created."
TEST_F(RcWaveTest, WithoutADeviceTheGameStartsWithoutAWordAndWithSilentWaves) {
  // First records the error lines and log of a start with a device, minus the server's "created."
  // line. It then starts again on a driver that does not exist and expects exactly the same lines,
  // no manager, an Update that fails, and no quit request.
  WriteBytes("Rc/Sound/Test.wav", wavewrite::Tone({1, 22050, 8}, 440.0, 50));
  ASSERT_TRUE(Kernel::Init(nullptr));
  ASSERT_NE(SvrSound::GetInst()->GetManager(), nullptr);
  const std::vector<std::string> errors_with_device = ErrLines();
  std::vector<std::string> log_with_device = LogLines();
  log_with_device.erase(std::remove(log_with_device.begin(), log_with_device.end(), "[SvrSound] created."),
                        log_with_device.end());
  Kernel::Uninit();

  // SDL picks its audio driver from SDL_AUDIODRIVER, so naming one that does not exist makes the
  // device fail to open for the rest of the test.
  const ScopedEnv no_audio("SDL_AUDIODRIVER", "no-such-driver");
  // MarkErrors sets the point after which NewErrors reports lines, so lines from the first start
  // are excluded.
  MarkErrors();
  ASSERT_TRUE(Kernel::Init(nullptr));
  EXPECT_EQ(NewErrors(), errors_with_device);
  EXPECT_EQ(LogLines(), log_with_device);  // the log starts empty at each start
  EXPECT_FALSE(SvrSound::GetInst()->Update(0u, nullptr));
  EXPECT_EQ(SvrSound::GetInst()->GetManager(), nullptr);
  EXPECT_FALSE(DrainQuit());

  MarkErrors();
  // A wave requested without a device loads silent. Playing a sound effect and loading media then
  // add no line either.
  RcWave* wave = GetWave("/Rc/Sound/Test.wav");
  ASSERT_NE(wave, nullptr);
  EXPECT_FALSE(wave->HasSound());
  SvrPlaySound::GetInst()->PlaySound("SE_TEST", 1, 0);
  EXPECT_FALSE(SvrMedia::GetInst()->Load("/Rc/Sound/Test.wav"));
  EXPECT_EQ(NewLines(), std::vector<std::string>{});
}

}  // namespace
