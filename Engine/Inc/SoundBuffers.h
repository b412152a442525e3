#pragma once
// One sound: one or more sound buffers holding the same wave (the first made
// from the file, the others its duplicates), so that the sound can overlap
// itself. Plays on the first buffer that is free.
#include <memory>
#include <vector>

#include "SoundResult.h"
#include "TolmTypes.h"
#include "WaveFile.h"
#include "platform/audio/sound_buffer.h"

class SoundBuffers {
 public:
  static constexpr u32 kLooping = 1;  // play flag
  // How often a lost buffer is tried again before playing gives up.
  static constexpr int kRestoreAttempts = 20;
  static constexpr u32 kRestoreWaitMs = 10;

  // Fills the first buffer from the wave (once, the rest silence) and
  // rewinds them all. The count is that of the buffers given.
  SoundBuffers(std::vector<std::unique_ptr<plat::audio::SoundBuffer>> buffers, u32 bufferSize,
               std::unique_ptr<WaveFile> waveFile, u32 count);
  virtual ~SoundBuffers();
  SoundBuffers(const SoundBuffers&) = delete;
  SoundBuffers& operator=(const SoundBuffers&) = delete;

  // The wave from its start into the buffer; past its end the wave again
  // (repeat) or silence.
  SndResult Fill(plat::audio::SoundBuffer* buffer, bool repeat);
  // Makes a lost buffer usable again; kBufferLost when it stays lost after
  // kRestoreAttempts tries.
  static SndResult Restore(plat::audio::SoundBuffer* buffer, bool* restored);
  // The first buffer not playing; when all play, one at random.
  plat::audio::SoundBuffer* GetFreeBuffer();
  plat::audio::SoundBuffer* GetBuffer(u32 index);
  u32 GetBufferCount() const { return m_dwNumBuffers; }

  SndResult Play(u32 priority, u32 flags);
  SndResult Stop();
  SndResult Reset();
  bool IsPlaying();
  // Whether a buffer plays in a loop.
  bool IsLooping();
  // Hundredths of a decibel, 0 to -10000, on every buffer.
  void SetVolume(long volume);

 private:
  std::vector<std::unique_ptr<plat::audio::SoundBuffer>> m_apDSBuffer;
  u32 m_dwDSBufferSize;
  std::unique_ptr<WaveFile> m_pWaveFile;
  u32 m_dwNumBuffers;
};
