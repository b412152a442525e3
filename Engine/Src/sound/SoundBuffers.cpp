/*
 * Holds a set of platform buffers that all play the same wave, together with the WaveFile they
 * were filled from. SoundManager::Create makes the first buffer and duplicates it for the rest.
 * The constructor fills the first buffer and rewinds them all. Play picks a buffer that is not
 * sounding, restores and refills it if the device lost it, then starts it. Stop, Reset, SetVolume
 * and the two queries apply to every buffer, and Restore is the common step before any fill or
 * play touches a buffer.
 */
#include "SoundBuffers.h"

#include <algorithm>
#include <cstring>

#include "platform/sys/random.h"
#include "platform/sys/clock.h"

SoundBuffers::SoundBuffers(std::vector<std::unique_ptr<plat::audio::SoundBuffer>> buffers, u32 bufferSize,
                           std::unique_ptr<WaveFile> waveFile, u32)
    : m_apDSBuffer(std::move(buffers)),
      m_dwDSBufferSize(bufferSize),
      m_pWaveFile(std::move(waveFile)),
      m_dwNumBuffers(static_cast<u32>(m_apDSBuffer.size())) {
  // Only the first buffer is filled; Reset runs afterwards so that every buffer, filled or not,
  // starts rewound.
  if (!m_apDSBuffer.empty()) Fill(m_apDSBuffer.front().get(), false);
  Reset();
}

SoundBuffers::~SoundBuffers() = default;

// Copies the wave from its start into the buffer. A failure from restoring or reading is returned
// as it came, and a failed Unlock gives kBufferLost.
SndResult SoundBuffers::Fill(plat::audio::SoundBuffer* buffer, bool repeat) {
  if (buffer == nullptr || m_pWaveFile == nullptr) return snd::kNotInitialized;
  bool restored = false;
  SndResult result = Restore(buffer, &restored);
  if (snd::Failed(result)) return result;
  u8* bytes = buffer->Lock();
  // Never more than the buffer really holds, whatever size it was made with.
  const u32 size = static_cast<u32>(std::min<size_t>(m_dwDSBufferSize, buffer->Size()));
  const plat::audio::WaveFormat* format = m_pWaveFile->GetFormat();
  // Silence is the midpoint for unsigned 8-bit PCM samples and zero for wider signed samples, so
  // padding adds no offset to the signal.
  const u8 silence = (format != nullptr && format->bits_per_sample == 8) ? 128 : 0;
  m_pWaveFile->ResetFile();
  u32 filled = 0;
  result = m_pWaveFile->Read(bytes, size, &filled);
  if (snd::Failed(result)) return result;
  if (filled == 0) {
    std::memset(bytes, silence, size);
  } else if (filled < size) {
    if (repeat) {
      while (filled < size) {
        u32 got = 0;
        m_pWaveFile->ResetFile();
        result = m_pWaveFile->Read(bytes + filled, size - filled, &got);
        if (snd::Failed(result) || got == 0) break;  // an empty wave never fills it
        filled += got;
      }
    }
    if (filled < size) std::memset(bytes + filled, silence, size - filled);
  }
  return buffer->Unlock() ? snd::kOk : snd::kBufferLost;
}

// Returns kOk at once for a buffer that is not lost. *restored tells the caller whether a restore
// took place, which Play uses to refill the buffer.
SndResult SoundBuffers::Restore(plat::audio::SoundBuffer* buffer, bool* restored) {
  if (restored != nullptr) *restored = false;
  if (buffer == nullptr) return snd::kInvalidArg;
  if (!buffer->IsLost()) return snd::kOk;
  // Bounded: a device that is gone for good must not hang the caller.
  for (int attempt = 0; attempt < kRestoreAttempts; ++attempt) {
    if (buffer->Restore()) {
      if (restored != nullptr) *restored = true;
      return snd::kOk;
    }
    plat::sys::Sleep(kRestoreWaitMs);
  }
  // Reached only after every attempt failed, by which point the caller has waited kRestoreAttempts
  // times kRestoreWaitMs.
  return snd::kBufferLost;
}

// Prefers the first idle buffer in order; when all buffers are sounding it picks one at random,
// which Play then reuses.
plat::audio::SoundBuffer* SoundBuffers::GetFreeBuffer() {
  if (m_apDSBuffer.empty()) return nullptr;
  for (const auto& buffer : m_apDSBuffer) {
    if (!buffer->IsPlaying()) return buffer.get();
  }
  return m_apDSBuffer[static_cast<size_t>(plat::sys::Random()) % m_apDSBuffer.size()].get();
}

plat::audio::SoundBuffer* SoundBuffers::GetBuffer(u32 index) {
  return index < m_apDSBuffer.size() ? m_apDSBuffer[index].get() : nullptr;
}

SndResult SoundBuffers::Play(u32, u32 flags) {
  plat::audio::SoundBuffer* buffer = GetFreeBuffer();
  if (buffer == nullptr) return snd::kNotInitialized;
  bool restored = false;
  SndResult result = Restore(buffer, &restored);
  if (snd::Failed(result)) return result;
  // A restored buffer is refilled, and then every buffer is rewound, not only the restored one.
  if (restored) {
    result = Fill(buffer, false);
    if (snd::Failed(result)) return result;
    Reset();
  }
  // The first argument is ignored; only the kLooping bit of flags is read.
  return buffer->Play((flags & kLooping) != 0) ? snd::kOk : snd::kFail;
}

SndResult SoundBuffers::Stop() {
  for (const auto& buffer : m_apDSBuffer) buffer->Stop();
  return snd::kOk;
}

SndResult SoundBuffers::Reset() {
  for (const auto& buffer : m_apDSBuffer) buffer->Rewind();
  return snd::kOk;
}

bool SoundBuffers::IsPlaying() {
  for (const auto& buffer : m_apDSBuffer) {
    if (buffer->IsPlaying()) return true;
  }
  return false;
}

bool SoundBuffers::IsLooping() {
  for (const auto& buffer : m_apDSBuffer) {
    if (buffer->IsLooping()) return true;
  }
  return false;
}

void SoundBuffers::SetVolume(long volume) {
  for (const auto& buffer : m_apDSBuffer) buffer->SetVolume(volume);
}
