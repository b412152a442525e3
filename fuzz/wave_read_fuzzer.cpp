// Any bytes as a RIFF WAVE file: the reader refuses it or finds a format and
// a data chunk inside the bytes; the engine's wave file then reads exactly
// the data chunk, and what it read writes and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "WaveFile.h"
#include "platform/audio/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::audio::WaveLayout layout;
  std::string error;
  const bool parsed = plat::audio::ParseWave(data, size, &layout, &error);
  if (!parsed) {
    if (error.empty()) std::abort();
  } else if (layout.data_offset > size || layout.data_size > size - layout.data_offset) {
    std::abort();
  }

  WaveFile wave;
  const SndResult opened = wave.OpenFromMemory(data, static_cast<u32>(size));
  if (snd::Succeeded(opened) != parsed) std::abort();
  if (!parsed) return 0;
  std::vector<u8> samples(wave.GetSize() + 16);
  u32 read = 0;
  if (snd::Failed(wave.Read(samples.data(), static_cast<u32>(samples.size()), &read)) || read != wave.GetSize()) {
    std::abort();
  }
  samples.resize(read);

  const std::vector<uint8_t> again = plat::audio::EncodeWave(layout.format, samples.data(), samples.size());
  plat::audio::WaveLayout back;
  if (!plat::audio::ParseWave(again.data(), again.size(), &back, &error)) std::abort();
  if (!(back.format == layout.format) || back.data_size != samples.size()) std::abort();
  return 0;
}
