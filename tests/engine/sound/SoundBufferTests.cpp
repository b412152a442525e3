// Sound buffers on the dummy audio driver: playing once and in a loop,
// stopping and going on, rewinding, duplicates, the volume scale, and
// buffers lost when the mixer closes and restored when it opens again.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "SoundTestSupport.h"
#include "WaveWriters.h"
#include "platform/audio/device.h"
#include "platform/audio/sound_buffer.h"

namespace {

using plat::audio::Device;
using plat::audio::SoundBuffer;

// SetUp opens the device at the default format. The lost-buffer test calls it a second time to
// reopen the mixer.
class SoundBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device_ = Device::Open(&error_);
    ASSERT_NE(device_, nullptr) << error_;
    ASSERT_TRUE(device_->SetFormat(plat::audio::DeviceFormat{}, &error_)) << error_;
  }

  // A buffer holding a tone of the given length.
  std::unique_ptr<SoundBuffer> ToneBuffer(uint32_t milliseconds, wavewrite::Pcm pcm = {1, 22050, 16}) {
    // The buffer is sized to the samples exactly, so its length equals the tone's. On failure it
    // returns null and leaves the reason in error_.
    const wavewrite::Bytes samples = wavewrite::ToneSamples(pcm, 440.0, milliseconds);
    auto buffer = SoundBuffer::Create(plat::audio::PcmFormat(pcm.channels, pcm.rate, pcm.bits), samples.size(), &error_);
    if (buffer == nullptr) return nullptr;
    std::copy(samples.begin(), samples.end(), buffer->Lock());
    buffer->Unlock();
    return buffer;
  }

  std::unique_ptr<Device> device_;
  std::string error_;
};

// The cases fit 128 × 10^(h / 2000), rounded and clamped to 0..128. For example, -600 gives 64,
// -2000 gives 12.8 → 13, -4000 gives 1.28 → 1, and 0 or above stays 128.
TEST(MixerVolume, MapsHundredthsOfADecibelOntoTheMixerScale) {
  struct Case {
    long hundredths_db;
    int mixer;
  };
  const Case cases[] = {{0, 128}, {600, 128}, {-600, 64}, {-2000, 13}, {-4000, 1}, {-10000, 0}, {-20000, 0}};
  for (const Case& c : cases) EXPECT_EQ(plat::audio::MixerVolume(c.hundredths_db), c.mixer) << c.hundredths_db;
}

// A format of 12 bits, of 3 channels or of 100 Hz is refused with a message and leaves the mixer
// closed. A valid format then opens it.
TEST(AudioDevice, RefusesFormatsTheMixerCannotTake) {
  std::string error;
  auto device = Device::Open(&error);
  ASSERT_NE(device, nullptr) << error;
  const plat::audio::DeviceFormat bad[] = {{2, 22050, 12}, {3, 22050, 16}, {2, 100, 16}};
  for (const auto& format : bad) {
    EXPECT_FALSE(device->SetFormat(format, &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(plat::audio::MixerOpen());
  EXPECT_TRUE(device->SetFormat({1, 11025, 8}, &error)) << error;
  EXPECT_TRUE(plat::audio::MixerOpen());
}

// The output device (and the audio thread that feeds it) waits for the
// first sound: a program that plays none never opens it.
TEST_F(SoundBufferTest, TheOutputOpensWithTheFirstBufferAtTheDevicesFormat) {
  // SDL_mixer's Mix_QuerySpec returns 0 while no audio is open, so the mixer is still closed
  // before the first buffer.
  int rate = 0, channels = 0;
  Uint16 format = 0;
  EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 0);
  auto buffer = ToneBuffer(50);
  ASSERT_NE(buffer, nullptr) << error_;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  const plat::audio::DeviceFormat wanted{};
  EXPECT_EQ(rate, static_cast<int>(wanted.samples_per_sec));
  EXPECT_EQ(channels, static_cast<int>(wanted.channels));
}

TEST_F(SoundBufferTest, PlaysOnceToItsEnd) {
  auto buffer = ToneBuffer(150);
  ASSERT_NE(buffer, nullptr) << error_;
  EXPECT_FALSE(buffer->IsPlaying());
  ASSERT_TRUE(buffer->Play(false));
  EXPECT_TRUE(buffer->IsPlaying());
  EXPECT_FALSE(buffer->IsLooping());
  EXPECT_TRUE(WaitFor([&] { return !buffer->IsPlaying(); }, 5000));
}

// A 50 ms tone is still playing after 400 ms, so it must be looping. Stop halts it, and Play
// resumes it. Rewind on a stopped buffer must not start it again.
TEST_F(SoundBufferTest, LoopsUntilStoppedAndGoesOnFromWhereItStopped) {
  auto buffer = ToneBuffer(50);
  ASSERT_NE(buffer, nullptr) << error_;
  ASSERT_TRUE(buffer->Play(true));
  EXPECT_TRUE(buffer->IsLooping());
  EXPECT_FALSE(WaitFor([&] { return !buffer->IsPlaying(); }, 400));  // many times its length
  buffer->Stop();
  EXPECT_FALSE(buffer->IsPlaying());
  ASSERT_TRUE(buffer->Play(true));
  EXPECT_TRUE(buffer->IsLooping());
  buffer->Stop();
  buffer->Rewind();
  EXPECT_FALSE(buffer->IsPlaying());  // rewinding a stopped buffer does not start it
}

TEST_F(SoundBufferTest, RewindingAPlayingBufferKeepsItPlaying) {
  auto buffer = ToneBuffer(300);
  ASSERT_NE(buffer, nullptr) << error_;
  ASSERT_TRUE(buffer->Play(false));
  buffer->Rewind();
  EXPECT_TRUE(buffer->IsPlaying());
}

// The duplicate plays and stops on its own channel. Destroying it stops its sound, so only the
// channel still held by the stopped first buffer remains listed.
TEST_F(SoundBufferTest, DuplicatesPlayTogetherAndStopApart) {
  auto first = ToneBuffer(2000, {2, 22050, 8});
  ASSERT_NE(first, nullptr) << error_;
  auto second = first->Duplicate();
  ASSERT_TRUE(first->Play(false));
  ASSERT_TRUE(second->Play(true));
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_TRUE(second->IsLooping());
  first->Stop();
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  second.reset();  // a buffer that goes stops its sound
  EXPECT_EQ(PlayingChannelVolumes().size(), 1u);  // the paused first one holds its channel
}

// A volume set before Play is applied when the channel is assigned. A change while playing reaches
// the channel at once, and -10000 gives 0.
TEST_F(SoundBufferTest, TheVolumeIsSetOnTheChannelBeforeAndWhilePlaying) {
  auto buffer = ToneBuffer(2000);
  ASSERT_NE(buffer, nullptr) << error_;
  buffer->SetVolume(-600);
  ASSERT_TRUE(buffer->Play(false));
  EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>{64});
  buffer->SetVolume(-10000);
  EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>{0});
}

// 40 buffers playing at once is well above SDL_mixer's default of 8 channels, so more channels
// must be allocated as they are needed.
TEST_F(SoundBufferTest, ManyBuffersGetChannelsBeyondTheFirstAllocation) {
  std::vector<std::unique_ptr<SoundBuffer>> buffers;
  auto first = ToneBuffer(2000);
  ASSERT_NE(first, nullptr) << error_;
  for (int i = 0; i < 40; ++i) {
    buffers.push_back(first->Duplicate());
    ASSERT_TRUE(buffers.back()->Play(false)) << i;
  }
  for (const auto& buffer : buffers) EXPECT_TRUE(buffer->IsPlaying());
}

TEST_F(SoundBufferTest, IsLostWhenTheMixerClosesAndRestoredWhenItOpensAgain) {
  auto buffer = ToneBuffer(2000);
  ASSERT_NE(buffer, nullptr) << error_;
  ASSERT_TRUE(buffer->Play(true));
  // Destroying the device closes the mixer. The buffer is then lost, stops playing, and refuses
  // both Play and Restore until a mixer exists again.
  device_.reset();
  EXPECT_TRUE(buffer->IsLost());
  EXPECT_FALSE(buffer->IsPlaying());
  EXPECT_FALSE(buffer->Play(false));
  EXPECT_FALSE(buffer->Restore());

  // Reopening the mixer does not clear the lost state by itself; only Restore does.
  SetUp();
  EXPECT_TRUE(buffer->IsLost());
  EXPECT_TRUE(buffer->Restore());
  EXPECT_FALSE(buffer->IsLost());
  ASSERT_TRUE(buffer->Play(false));
  EXPECT_TRUE(buffer->IsPlaying());
}

// Create needs an open mixer, a size of at least one sample (one byte is less than a 16-bit
// sample) and 8 or 16 bits. Each failure sets its own message.
TEST(SoundBufferCreate, NeedsAnOpenMixerAndAPlayableFormat) {
  std::string error;
  EXPECT_EQ(SoundBuffer::Create(plat::audio::PcmFormat(1, 22050, 16), 64, &error), nullptr);
  EXPECT_EQ(error, "no mixer is open");
  auto device = Device::Open(&error);
  ASSERT_NE(device, nullptr) << error;
  ASSERT_TRUE(device->SetFormat({}, &error)) << error;
  EXPECT_EQ(SoundBuffer::Create(plat::audio::PcmFormat(1, 22050, 16), 1, &error), nullptr);
  EXPECT_EQ(error, "buffer smaller than one sample");
  plat::audio::WaveFormat twelve = plat::audio::PcmFormat(1, 22050, 16);
  twelve.bits_per_sample = 12;
  EXPECT_EQ(SoundBuffer::Create(twelve, 64, &error), nullptr);
  EXPECT_EQ(error, "neither 8 nor 16 bits");
}

}  // namespace
