// The mixer's library is opened by the first sound that needs the output,
// not by the program's start or by the device that only joins the mixer.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/device.h"
#include "platform/audio/music.h"
#include "platform/audio/sound_buffer.h"

namespace {

bool MixerLoaded() {
  void* handle = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  ::dlclose(handle);
  return true;
}

TEST(MixerLoading, TheFirstSoundLoadsTheMixerAndPlays) {
  ASSERT_FALSE(MixerLoaded()) << "loaded with the program";
  std::string error;
  auto device = plat::audio::Device::Open(&error);
  ASSERT_NE(device, nullptr) << error;
  ASSERT_TRUE(device->SetFormat({}, &error)) << error;
  EXPECT_FALSE(MixerLoaded()) << "loaded by a device that only joined the mixer";

  const std::vector<uint8_t> silence(2205 * 2, 0);  // a tenth of a second, 16-bit mono
  auto buffer = plat::audio::SoundBuffer::Create(plat::audio::PcmFormat(1, 22050, 16), silence.size(), &error);
  ASSERT_NE(buffer, nullptr) << error;
  std::copy(silence.begin(), silence.end(), buffer->Lock());
  ASSERT_TRUE(buffer->Unlock());
  EXPECT_TRUE(MixerLoaded());
  EXPECT_TRUE(buffer->Play(true));
  EXPECT_TRUE(buffer->IsPlaying());
  buffer->Stop();
  EXPECT_FALSE(buffer->IsPlaying());
}

// The music's volume is kept for its next run while nothing has opened the
// output yet, with no call into a mixer that is not loaded.
TEST(MixerLoading, MusicVolumeBeforeTheOutputOpensIsKept) {
  std::string error;
  auto device = plat::audio::Device::Open(&error);
  ASSERT_NE(device, nullptr) << error;
  ASSERT_TRUE(device->SetFormat({}, &error)) << error;
  plat::audio::MusicPlayer music;
  music.SetVolume(-600);
  EXPECT_EQ(music.Volume(), -600);
  EXPECT_FALSE(music.Run()) << "no music was loaded";
  EXPECT_FALSE(MixerLoaded());
}

}  // namespace
