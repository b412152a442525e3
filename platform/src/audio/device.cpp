/*
 * Opens the audio subsystem for a device and joins the process's one mixer at a checked format;
 * the mixer's output opens later, when first needed. Open starts SDL audio, SetFormat validates
 * the format and joins the mixer once per device, and the destructor leaves the mixer before
 * quitting the subsystem. MixerVolume turns hundredths of a decibel into the mixer's volume scale.
 */
#include "platform/audio/device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "audio/failure.h"
#include "audio/mixer_state.h"

namespace plat::audio {
namespace {

constexpr uint32_t kMinRate = 8000;
constexpr uint32_t kMaxDeviceRate = 48000;

bool ValidFormat(const DeviceFormat& format, std::string* error) {
  if (format.channels != 1 && format.channels != 2) return Fail(error, "the mixer takes one or two channels");
  if (format.bits_per_sample != 8 && format.bits_per_sample != 16) return Fail(error, "the mixer takes 8 or 16 bits");
  // Rates from 8000 to 48000 Hz are accepted; 44100 passes and 96000 is refused.
  if (format.samples_per_sec < kMinRate || format.samples_per_sec > kMaxDeviceRate) {
    return Fail(error, "sample rate out of range");
  }
  return true;
}

}  // namespace

std::unique_ptr<Device> Device::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Fail(error, std::string("no audio back end: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<Device>(new Device());
}

Device::~Device() {
  // Only a device that joined leaves, so the mixer's owner count stays matched.
  if (joined_) mixer::Leave();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Device::SetFormat(const DeviceFormat& format, std::string* error) {
  if (!ValidFormat(format, error)) return false;
  // A device joins at most once: a later valid format answers true and keeps the format it joined
  // with.
  if (joined_) return true;
  // 16-bit samples use the host's byte order.
  const Uint16 sdl_format = format.bits_per_sample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
  mixer::Join(mixer::OutputFormat{static_cast<int>(format.samples_per_sec), sdl_format,
                                  static_cast<int>(format.channels)});
  joined_ = true;
  return true;
}

bool MixerOpen() { return mixer::IsOpen(); }
uint64_t MixerGeneration() { return mixer::Generation(); }

int MixerVolume(long hundredths_db) {
  const long clamped = std::clamp(hundredths_db, -10000L, 0L);
  // Dividing by 2000 gives decibels over 20, the amplitude's power of ten. For example, -600 gives
  // 10^-0.3 ≈ 0.501, and 128 × 0.501 rounds to 64; 0 gives the full MIX_MAX_VOLUME, and -10000
  // rounds to 0.
  const double scale = std::pow(10.0, static_cast<double>(clamped) / 2000.0);
  return static_cast<int>(std::lround(MIX_MAX_VOLUME * scale));
}

}  // namespace plat::audio
