/*
 * Wraps one sound file as a resource. Load resolves the file through the sound server's manager
 * into a SoundBuffers object that holds a single buffer. The play, stop, volume and query calls
 * then forward to that object. Each forwarding call first checks for a missing buffer, so a wave
 * that failed to load, or had no device, stays a silent but usable object.
 */
#include "RcWave.h"

#include "RcFactory.h"
#include "kernel/ScopedEngineDir.h"
#include "SvrSound.h"

namespace {
// Registers the factory during static initialization, so that a request for a kWav resource builds
// an RcWave.
const RcRegistrar kRegisterWave(RcType::kWav, &MakeRc<RcWave>);
}  // namespace

// Made for type WAV, it records none of its own, as the parsers do.
RcWave::RcWave() : RcBase(RcType::kNone) {}

RcWave::~RcWave() { Destroy(); }

bool RcWave::Create(void*) { return true; }

void RcWave::Destroy() { m_pSound.reset(); }

void RcWave::Reset() { Destroy(); }

bool RcWave::Load(const std::string& path) {
  // Returns false only for an empty path; every later outcome, loaded or silent, returns true.
  if (path.empty()) return false;
  RecordName(path);
  Reset();
  // Without a device, or from a missing or bad file, the wave stays silent.
  SoundManager* manager = SvrSound::GetInst()->GetManager();
  if (manager == nullptr) return true;
  ScopedEngineDir dir;
  SoundBuffers* made = nullptr;
  // A count of 1 gives a single buffer, so a second Play while the sound is still going reuses
  // that same buffer.
  if (dir.Enter(m_strPath) && snd::Succeeded(manager->Create(&made, m_strFileName.c_str(), 0, nullptr, 1))) {
    m_pSound.reset(made);
  }
  return true;
}

bool RcWave::Reload() {
  Destroy();
  // A copy of m_strName is passed rather than the member itself, so the path that Load reads
  // cannot change under it while it records the name and resets.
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
    // Restart rewinds every buffer first, so a one-shot sound begins from its start even if it was
    // in the middle of playing.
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
  // Rewinding after stopping makes the next Play start at the beginning rather than where the
  // sound stopped.
  m_pSound->Reset();
}

// Reports 1 or 0 rather than a bool; a wave with no buffer counts as not playing.
int RcWave::IsPlaying() { return m_pSound != nullptr && m_pSound->IsPlaying() ? 1 : 0; }

bool RcWave::IsLooping() { return m_pSound != nullptr && m_pSound->IsLooping(); }

void RcWave::SetVolume(long volume) {
  if (m_pSound != nullptr) m_pSound->SetVolume(volume);
}
