#pragma once
// The sound device: SDL's audio back end (SDL_AUDIODRIVER chooses it; "dummy"
// plays into nothing) with the mixer on top. Several owners share one mixer:
// the first to set a format opens it with that format, later ones use it as
// it is, and the last one to go closes it. Sound buffers made for a mixer
// that has since closed count as lost until restored.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/export.h"

namespace plat::audio {

struct DeviceFormat {
  uint32_t channels = 2;
  uint32_t samples_per_sec = 22050;
  uint32_t bits_per_sample = 16;
};

class PLATFORM_API Device {
 public:
  // The audio back end started; null with the reason when there is none.
  static std::unique_ptr<Device> Open(std::string* error);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // Opens the mixer with the format (8 or 16 bits, one or two channels,
  // 8000 to 48000 samples a second), or joins it when it is already open.
  // False with the reason for a format outside those limits or a mixer that
  // cannot open.
  bool SetFormat(const DeviceFormat& format, std::string* error);
  bool HasMixer() const { return joined_; }

 private:
  Device() = default;
  bool joined_ = false;
};

// Whether a mixer is open, and a number that changes each time one opens.
PLATFORM_API bool MixerOpen();
PLATFORM_API uint64_t MixerGeneration();

// Hundredths of a decibel (0 full, -10000 silent; values outside are
// clamped) on the mixer's scale of 0 to 128.
PLATFORM_API int MixerVolume(long hundredths_db);

}  // namespace plat::audio
