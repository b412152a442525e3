#pragma once
// RIFF WAVE files: reading the structure of a whole file held in memory, and
// writing one. Every chunk header, chunk size and count is checked against
// the bytes really there, so a truncated or lying file is refused with a
// reason and nothing is read past its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/export.h"

namespace plat::audio {

constexpr uint16_t kFormatPcm = 1;

// The classic wave format record; `extra` holds the bytes that follow it for
// formats other than PCM.
struct WaveFormat {
  uint16_t format_tag = kFormatPcm;
  uint16_t channels = 0;
  uint32_t samples_per_sec = 0;
  uint32_t avg_bytes_per_sec = 0;
  uint16_t block_align = 0;
  uint16_t bits_per_sample = 0;
  std::vector<uint8_t> extra;

  bool operator==(const WaveFormat& other) const;
};

// PCM with consistent block alignment and byte rate.
PLATFORM_API WaveFormat PcmFormat(uint16_t channels, uint32_t samples_per_sec, uint16_t bits_per_sample);

// Where a file's samples are: an offset and size into the bytes parsed.
struct WaveLayout {
  WaveFormat format;
  size_t data_offset = 0;
  size_t data_size = 0;
};

// A "RIFF" chunk of form "WAVE" holding a "fmt " chunk of at least 16 bytes
// (18 and the extra bytes it counts for formats other than PCM) and a "data"
// chunk, in either order; other chunks are skipped.
PLATFORM_API bool ParseWave(const void* bytes, size_t size, WaveLayout* out, std::string* error);

// Whether the mixer plays this format: PCM of 8 or 16 bits, one or two
// channels, a usable rate and a block alignment that fits the rest.
PLATFORM_API bool IsPlayablePcm(const WaveFormat& format, std::string* why);

struct WaveWriteOptions {
  // A "fact" chunk holding the value, between "fmt " and "data".
  bool fact_chunk = false;
  uint32_t fact_value = 0;
};

// A complete file: "fmt " of 16 bytes for PCM, otherwise 18 and the extra bytes.
PLATFORM_API std::vector<uint8_t> EncodeWave(const WaveFormat& format, const void* samples, size_t size,
                                             const WaveWriteOptions& options = {});

}  // namespace plat::audio
