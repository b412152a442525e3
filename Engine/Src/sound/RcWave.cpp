#include "RcWave.h"

#include "Kernel.h"
#include "RcFactory.h"
#include "kernel/ScopedEngineDir.h"
#include "StrHelpers.h"
#include "SvrSound.h"

namespace {
const RcRegistrar kRegisterWave(RcType::kWav, &MakeRc<RcWave>);
}  // namespace

// Made for type WAV, it records none of its own, as the parsers do.
RcWave::RcWave() : RcBase(RcType::kNone) {}

RcWave::~RcWave() { Destroy(); }

bool RcWave::Create(void*) { return true; }

void RcWave::Destroy() { m_pSound.reset(); }

void RcWave::Reset() { Destroy(); }

bool RcWave::Load(const std::string& path) {
  if (path.empty()) return false;
  RecordName(path);
  Reset();
  SoundManager* manager = SvrSound::GetInst()->GetManager();
  if (manager == nullptr) return true;  // no device: a silent wave, already reported
  ScopedEngineDir dir;
  std::string reason = "cannot open the file";
  if (dir.Enter(m_strPath)) {
    SoundBuffers* made = nullptr;
    if (snd::Succeeded(manager->Create(&made, m_strFileName.c_str(), 0, nullptr, 1))) {
      m_pSound.reset(made);
      return true;
    }
    reason = manager->GetError();
  }
  Kernel::WarningError(Tolm::MakeFS("wave without sound : %s (%s)", path.c_str(), reason.c_str()).c_str());
  return true;
}

bool RcWave::Reload() {
  Destroy();
  return Load(std::string(m_strName));
}

void RcWave::Play(unsigned char mode) {
  if (m_pSound == nullptr) return;
  switch (mode) {
    case kPlayLoop:
      m_pSound->Play(0, SoundBuffers::kLooping);
      break;
    case kPlayOnce:
      m_pSound->Play(0, 0);
      break;
    case kPlayRestart:
      m_pSound->Reset();
      m_pSound->Play(0, 0);
      break;
    default:
      break;
  }
}

void RcWave::Replay() {
  if (m_pSound == nullptr) return;
  m_pSound->Reset();
  m_pSound->Play(0, 0);
}

void RcWave::Stop() {
  if (m_pSound == nullptr) return;
  m_pSound->Stop();
  m_pSound->Reset();
}

int RcWave::IsPlaying() { return m_pSound != nullptr && m_pSound->IsPlaying() ? 1 : 0; }

bool RcWave::IsLooping() { return m_pSound != nullptr && m_pSound->IsLooping(); }

void RcWave::SetVolume(long volume) {
  if (m_pSound != nullptr) m_pSound->SetVolume(volume);
}
