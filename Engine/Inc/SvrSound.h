#pragma once
// Server 15: the sound device. Without one the engine goes on: Create warns
// once, and every wave then loads without sound and plays nothing.
#include <memory>

#include "SoundManager.h"
#include "SvrBase.h"

class SvrSound : public SvrBase {
 public:
  static constexpr u32 kChannels = 2;
  static constexpr u32 kSamplesPerSec = 22050;
  static constexpr u32 kBitsPerSample = 16;

  static SvrSound* GetInst();

  SvrSound();
  ~SvrSound() override;

  bool Create(void* param) override;
  void Destroy() override;
  void Reset() override;
  using SvrBase::Update;
  // The created flag.
  virtual bool Update(unsigned int elapsed, void* param);
  // Shown in a message box.
  void MsgOut(const char* text) override;

  // Null before Create and without a device.
  SoundManager* GetManager() { return m_pSoundManager.get(); }

 private:
  std::unique_ptr<SoundManager> m_pSoundManager;
};
