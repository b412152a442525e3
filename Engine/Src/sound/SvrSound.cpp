/*
 * Runs sound as a singleton that owns the SoundManager. Create opens the device in the kChannels,
 * kSamplesPerSec and kBitsPerSample format that SvrMedia also uses, and sets kCreated only on
 * success.
 */
#include "SvrSound.h"

#include "Kernel.h"
#include "SvrWinOut.h"

namespace {
SvrSound g_SvrSound;
}  // namespace

SvrSound* SvrSound::GetInst() { return &g_SvrSound; }

SvrSound::SvrSound() { m_strName = "SvrSound"; }

SvrSound::~SvrSound() = default;

bool SvrSound::Create(void*) {
  // Reset drops any earlier manager first, so a failed Create leaves none.
  Reset();
  auto manager = std::make_unique<SoundManager>();
  SndResult result =
      manager->Initialize(Kernel::GetMainHWND(), SoundManager::kPriorityLevel, kChannels, kSamplesPerSec, kBitsPerSample);
  // On failure no manager is kept, so RcWave::Load finds none and every wave stays silent.
  if (snd::Failed(result)) return false;  // the game plays on without sound
  m_pSoundManager = std::move(manager);
  Kernel::Log("[SvrSound] created.", false);
  SetFlag(kCreated);
  return true;
}

void SvrSound::Reset() {
  m_pSoundManager.reset();
  ClrFlag(kCreated);
}

void SvrSound::Destroy() {
  m_pSoundManager.reset();
  ClrFlag(kCreated);
  Kernel::Log("[SvrSound] destroyed.", false);
}

bool SvrSound::Update(unsigned int, void*) { return GetFlag(kCreated) != 0; }

void SvrSound::MsgOut(const char* text) { SvrWinOut::GetInst()->MsgOut(text); }
