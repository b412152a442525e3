#pragma once
// Whole RIFF WAVE files made in code: PCM tones, silence and short tunes,
// and variants broken in one known way each, for the tests of the readers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/wave.h"

namespace wavewrite {

using Bytes = std::vector<uint8_t>;

struct Pcm {
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
};

// Samples only (no header): a sine tone at half of full scale, the same in
// every channel; a frequency of 0 gives silence (128 for 8 bits, 0 for 16).
Bytes ToneSamples(const Pcm& pcm, double hertz, uint32_t milliseconds);
// Notes one after another, each `note_ms` long.
Bytes TuneSamples(const Pcm& pcm, const std::vector<double>& hertz, uint32_t note_ms);

// Complete files.
Bytes Tone(const Pcm& pcm, double hertz, uint32_t milliseconds);
Bytes Silence(const Pcm& pcm, uint32_t milliseconds);
Bytes Tune(const Pcm& pcm, const std::vector<double>& hertz, uint32_t note_ms);

// Files broken in one way each; every other part is a sound 16-bit mono tone.
enum class Broken {
  kTruncated,         // cut off inside the data chunk
  kRiffTooLarge,      // RIFF size beyond the end of the file
  kDataTooLarge,      // data chunk size beyond the RIFF chunk
  kShortFormat,       // "fmt " chunk of 14 bytes
  kLyingExtraCount,   // a non-PCM format whose extra-byte count exceeds its chunk
  kNoDataChunk,
  kNoFormatChunk,
  kNotWave,           // RIFF form "AVI "
  kEmptyData,         // a data chunk of 0 bytes
  kNonPcm,            // a well-formed non-PCM (ADPCM) header
  kTwelveBits,        // PCM of 12 bits a sample
};
// The names the tool takes ("truncated", "riff-too-large", ...).
const std::vector<std::pair<std::string, Broken>>& BrokenKinds();
Bytes BrokenWave(Broken kind);

// Chunk by chunk, for tests that need a layout of their own.
class RiffBuilder {
 public:
  // A chunk with the given body; `declared_size` overrides the size field.
  RiffBuilder& Chunk(const char (&tag)[5], const Bytes& body, int64_t declared_size = -1);
  // The file: "RIFF", its size (or `declared_size`), `form` and the chunks.
  Bytes Build(const char (&form)[5] = "WAVE", int64_t declared_size = -1) const;

 private:
  Bytes chunks_;
};
// The 16-byte PCM format record (no extra-byte count).
Bytes FormatRecord(const plat::audio::WaveFormat& format);

}  // namespace wavewrite
