#pragma once
// A sound resource (type WAV): a wave file made into a sound on the sound
// server's device. A wave that cannot be made (no device, a missing or bad
// file) still loads, without sound, and every play operation does nothing.
#include <memory>
#include <string>

#include "RcBase.h"
#include "SoundBuffers.h"

class RcWave : public RcBase {
 public:
  static constexpr unsigned char kPlayLoop = 0;
  static constexpr unsigned char kPlayOnce = 1;      // a playing sound goes on where it is
  static constexpr unsigned char kPlayRestart = 2;   // from the start

  RcWave();
  ~RcWave() override;

  bool Create(void* param) override;
  void Destroy() override;
  void Reset() override;
  using RcBase::Load;
  // False only for an empty path.
  bool Load(const std::string& path) override;
  bool Reload() override;

  void Play(unsigned char mode);
  void Replay();
  void Stop();
  int IsPlaying();
  // Whether it plays in a loop (a sound still in use by someone).
  bool IsLooping();
  // Hundredths of a decibel: 0 full, -10000 silent.
  void SetVolume(long volume);

  bool HasSound() const { return m_pSound != nullptr; }
  SoundBuffers* GetSound() { return m_pSound.get(); }

 private:
  std::unique_ptr<SoundBuffers> m_pSound;
};
