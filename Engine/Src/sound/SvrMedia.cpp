/*
 * Runs background music as a global singleton: when created it opens its own audio device and a
 * music player, then loads, plays, pauses and loops one track. Every call is gated on the
 * environment's BGM switch and on the kCreated flag. m_bStop is set by Stop, Pause and Mute and
 * cleared by Resume and Replay, and while it is set, Play and Update do nothing. Update restarts
 * the track through Play whenever the player reports that it finished.
 */
#include "SvrMedia.h"

#include "Kernel.h"
#include "kernel/ScopedEngineDir.h"
#include "StrHelpers.h"
#include "SvrEnv.h"
#include "SvrSound.h"
#include "SvrWinOut.h"

namespace {
SvrMedia g_SvrMedia;
}  // namespace

SvrMedia* SvrMedia::GetInst() { return &g_SvrMedia; }

SvrMedia::SvrMedia() { m_strName = "SvrMedia"; }

SvrMedia::~SvrMedia() = default;

bool SvrMedia::Enabled() const { return SvrEnv::GetInst()->m_bBGM; }

// True when music is switched off, or when kCreated is clear because Create has not run or Destroy
// has since run.
bool SvrMedia::Gated() const { return !Enabled() || GetFlag(kCreated) == 0; }

bool SvrMedia::Create(void*) {
  Kernel::Log("[SvrMedia] created.", false);
  SetFlag(kCreated);
  // The flag is set before Reset, because Reset does nothing while Gated is true.
  Reset();
  return true;
}

void SvrMedia::Release() {
  m_pPlayer.reset();
  m_pDevice.reset();
}

void SvrMedia::Reset() {
  if (Gated()) return;
  // Releasing first means a failed open or format leaves neither a device nor a player, so Load
  // then returns false.
  Release();
  // No device is no music; the sound server has already said so.
  std::unique_ptr<plat::audio::Device> device = plat::audio::Device::Open(nullptr);
  if (device == nullptr) return;
  plat::audio::DeviceFormat format;
  format.channels = SvrSound::kChannels;
  format.samples_per_sec = SvrSound::kSamplesPerSec;
  format.bits_per_sample = SvrSound::kBitsPerSample;
  // The device uses the same channel, rate and bit-depth constants as the sound server.
  if (!device->SetFormat(format, nullptr)) return;
  m_pDevice = std::move(device);
  m_pPlayer = std::make_unique<plat::audio::MusicPlayer>();
}

void SvrMedia::Destroy() {
  if (m_pPlayer != nullptr) m_pPlayer->Stop();
  Release();
  ClrFlag(kCreated);
  Kernel::Log("[SvrMedia] destroyed.", false);
}

bool SvrMedia::Load(const char* file) {
  if (Gated() || file == nullptr || m_pPlayer == nullptr) return false;
  std::string directory;
  std::string name;
  // The file string is split into a directory and a name; the player loads the name from inside
  // that directory.
  Tolm::ParseUniqStr(file, directory, name);
  ScopedEngineDir dir;
  if (!dir.Enter(directory)) return false;
  if (!m_pPlayer->Load(name, nullptr)) return false;
  // The track is rewound on load, so the first Play starts at its beginning.
  m_pPlayer->SetPosition(0.0);
  return true;
}

bool SvrMedia::Play(unsigned int) {
  if (Gated() || m_bStop) return false;
  if (m_pPlayer != nullptr) {
    // Music whose length the mixer cannot tell (duration 0) is never near
    // its end: it would start over on every Play. Its end still loops
    // through Update.
    const double duration = m_pPlayer->Duration();
    // A track within kRestartWithin of its end is rewound before Run, so a Play after the track
    // finished starts it over rather than running at the end.
    if (duration > 0.0 && duration - m_pPlayer->Position() < kRestartWithin) m_pPlayer->SetPosition(0.0);
    m_pPlayer->Run();
    // Play always sets full volume, so a track that was muted becomes audible again once it plays.
    m_pPlayer->SetVolume(kFullVolume);
  }
  return true;
}

bool SvrMedia::Stop() {
  if (!Enabled()) return false;
  m_bStop = true;
  // m_bStop is set even when nothing was created, so a later Play stays blocked until Resume or
  // Replay clears it.
  if (GetFlag(kCreated) == 0 || m_pPlayer == nullptr) return false;
  m_pPlayer->Stop();
  return true;
}

bool SvrMedia::Pause() {
  if (!Enabled()) return false;
  m_bStop = true;
  if (GetFlag(kCreated) == 0 || m_pPlayer == nullptr) return false;
  m_pPlayer->Pause();
  return true;
}

bool SvrMedia::Mute() {
  if (!Enabled()) return false;
  m_bStop = true;
  if (GetFlag(kCreated) == 0 || m_pPlayer == nullptr) return false;
  // Mute leaves the player running at zero volume, unlike Stop and Pause.
  m_pPlayer->SetVolume(kSilentVolume);
  return true;
}

bool SvrMedia::Resume() {
  if (!Enabled()) return false;
  m_bStop = false;
  if (GetFlag(kCreated) == 0 || m_pPlayer == nullptr) return false;
  m_pPlayer->SetVolume(kFullVolume);
  return true;
}

bool SvrMedia::Replay() {
  if (Gated()) return false;
  if (m_pPlayer != nullptr) m_pPlayer->Stop();
  // m_bStop is cleared before the call, because Play would otherwise refuse to run.
  m_bStop = false;
  Play(0);
  return true;
}

bool SvrMedia::Update(unsigned int, void*) {
  if (Gated() || m_bStop) return false;
  // A reported completion triggers Play, which rewinds the track near its end and runs it again;
  // this is what makes the music loop.
  if (m_pPlayer != nullptr && m_pPlayer->TakeCompletion()) Play(0);
  return true;
}

void SvrMedia::MsgOut(const char* text) { SvrWinOut::GetInst()->MsgOut(text); }
