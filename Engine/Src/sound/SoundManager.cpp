/*
 * Owns the audio device and builds SoundBuffers from wave files. Initialize must succeed before
 * Create can work; otherwise Create returns kNotInitialized. A failed format setting closes the
 * device again, so a manager has either a device with its format set or no device at all. Errors
 * from the device, the file or buffer creation are left as text in m_strError for the caller to
 * read.
 */
#include "SoundManager.h"

#include <new>
#include <vector>

SoundManager::SoundManager() = default;

SoundManager::~SoundManager() = default;

SndResult SoundManager::Initialize(plat::win::WindowHandle, u32, u32 channels, u32 samplesPerSec,
                                   u32 bitsPerSample) {
  // The old device is dropped first, so a failed Open leaves no device behind.
  m_pDS.reset();
  m_strError.clear();
  m_pDS = plat::audio::Device::Open(&m_strError);
  if (m_pDS == nullptr) return snd::kNoDriver;
  // The sound stays unusable without its format, so that failure is the answer.
  SndResult result = SetPrimaryBufferFormat(channels, samplesPerSec, bitsPerSample);
  if (snd::Failed(result)) m_pDS.reset();
  return result;
}

SndResult SoundManager::SetPrimaryBufferFormat(u32 channels, u32 samplesPerSec, u32 bitsPerSample) {
  if (m_pDS == nullptr) return snd::kNotInitialized;
  plat::audio::DeviceFormat format;
  format.channels = channels;
  format.samples_per_sec = samplesPerSec;
  format.bits_per_sample = bitsPerSample;
  return m_pDS->SetFormat(format, &m_strError) ? snd::kOk : snd::kBadFormat;
}

SndResult SoundManager::Create(SoundBuffers** out, const char* file, u32, const void*, u32 count) {
  if (m_pDS == nullptr) return snd::kNotInitialized;
  if (out == nullptr || file == nullptr || count == 0) return snd::kInvalidArg;
  *out = nullptr;
  m_strError.clear();
  std::unique_ptr<WaveFile> wave(new (std::nothrow) WaveFile());
  if (wave == nullptr) return snd::kOutOfMemory;
  SndResult result = wave->Open(file, nullptr, WaveFile::kRead);
  if (snd::Failed(result)) {
    m_strError = wave->GetError();
    return result;
  }
  // An empty data chunk is refused here, since it would ask for a zero-sized buffer.
  if (wave->GetSize() == 0) {
    m_strError = "empty data chunk";
    return snd::kFail;
  }
  std::vector<std::unique_ptr<plat::audio::SoundBuffer>> buffers;
  std::unique_ptr<plat::audio::SoundBuffer> first =
      plat::audio::SoundBuffer::Create(*wave->GetFormat(), wave->GetSize(), &m_strError);
  if (first == nullptr) return snd::kBadFormat;
  buffers.push_back(std::move(first));
  // The remaining count - 1 buffers are duplicates of the first; for example, count 3 gives three
  // buffers that can sound at once.
  for (u32 i = 1; i < count; ++i) buffers.push_back(buffers.front()->Duplicate());
  const u32 size = wave->GetSize();
  *out = new (std::nothrow) SoundBuffers(std::move(buffers), size, std::move(wave), count);
  return *out == nullptr ? snd::kOutOfMemory : snd::kOk;
}
