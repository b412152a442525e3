#pragma once
// A sound buffer: a block of samples in a wave format that plays once or in a
// loop on a channel of the mixer. Duplicates share the samples and have a
// play state and volume of their own, so one sound can overlap itself.
//
// Stop keeps the play position (the next Play goes on from there); Rewind
// goes back to the start, and a buffer that was playing goes on playing from
// there. Playing a playing buffer lets it go on, unless the looping changes,
// which starts it anew. A buffer made before the mixer last closed is lost:
// it plays nothing until Restore has made it again for the open mixer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/wave.h"
#include "platform/export.h"

namespace plat::audio {

class PLATFORM_API SoundBuffer {
 public:
  // `size` bytes of silence in the format; null with the reason when no
  // mixer is open, the format cannot be played, or the size holds no sample.
  static std::unique_ptr<SoundBuffer> Create(const WaveFormat& format, size_t size, std::string* error);
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // Shares the samples; starts stopped at full volume.
  std::unique_ptr<SoundBuffer> Duplicate() const;

  const WaveFormat& Format() const;
  size_t Size() const;

  // The whole buffer for writing; what is written sounds after Unlock.
  // Unlocking halts every duplicate playing the old samples.
  uint8_t* Lock();
  bool Unlock();

  // False when lost or when the mixer has no channel left.
  bool Play(bool looping);
  void Stop();
  void Rewind();
  bool IsPlaying() const;
  bool IsLooping() const;  // playing, in a loop
  bool IsLost() const;
  // Makes the samples playable on the open mixer; false while none is open.
  bool Restore();

  // Hundredths of a decibel, 0 (full) to -10000 (silent); applied to every
  // later play and to the current one.
  void SetVolume(long hundredths_db);
  long Volume() const { return volume_; }

 private:
  struct Samples;
  explicit SoundBuffer(std::shared_ptr<Samples> samples);
  // The mixer channel this buffer holds (playing or paused), or -1.
  int HeldChannel() const;
  void Release();

  std::shared_ptr<Samples> samples_;
  uint64_t id_;
  int channel_ = -1;
  bool looping_ = false;
  long volume_ = 0;
};

}  // namespace plat::audio
