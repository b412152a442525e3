#pragma once
// Owns the sound device and makes sounds from wave files.
#include <memory>
#include <string>

#include "SoundBuffers.h"
#include "SoundResult.h"
#include "TolmTypes.h"
#include "platform/audio/device.h"
#include "platform/win/window.h"

class SoundManager {
 public:
  static constexpr u32 kPriorityLevel = 2;  // cooperative level

  SoundManager();
  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Releases any device held, starts the default one and sets its format.
  // Every step's failure is answered, the format's too.
  SndResult Initialize(plat::win::WindowHandle window, u32 coopLevel, u32 channels, u32 samplesPerSec,
                       u32 bitsPerSample);
  SndResult SetPrimaryBufferFormat(u32 channels, u32 samplesPerSec, u32 bitsPerSample);
  // A sound of `count` buffers from the wave file. The 3D algorithm is
  // accepted and not used (no sound is placed in space here).
  SndResult Create(SoundBuffers** out, const char* file, u32 creationFlags, const void* algorithm3d, u32 count);

  bool IsInitialized() const { return m_pDS != nullptr; }
  // Why the last Initialize or Create failed.
  const std::string& GetError() const { return m_strError; }

 private:
  std::unique_ptr<plat::audio::Device> m_pDS;
  std::string m_strError;
};
