/*
 * Builds WAVE file bytes for the reader tests. AppendTone renders a half-scale sine either as
 * 8-bit unsigned or as 16-bit signed little-endian samples; the public tone and tune functions
 * return those raw samples or wrap them in a header through the platform's EncodeWave. RiffBuilder
 * collects tagged chunks in `chunks_`, and Build puts the RIFF header in front of them, with the
 * size fields open to override. BrokenWave starts from one fixed 16-bit mono 22050 Hz format
 * record and a 50 ms 440 Hz tone, and damages one part of the file for each kind.
 */
#include "WaveWriters.h"

#include <cmath>
#include <cstring>

namespace wavewrite {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Writes the low 16 bits low byte first and drops any higher bits; Put32 calls it for the low half
// and then the high half, giving a little-endian 32-bit value.
void Put16(Bytes* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

plat::audio::WaveFormat FormatOf(const Pcm& pcm) { return plat::audio::PcmFormat(pcm.channels, pcm.rate, pcm.bits); }

Bytes File(const Pcm& pcm, const Bytes& samples) {
  return plat::audio::EncodeWave(FormatOf(pcm), samples.data(), samples.size());
}

void AppendTone(const Pcm& pcm, double hertz, uint32_t milliseconds, Bytes* out) {
  // The frame count is truncated: 22050 Hz for 50 ms gives 1102500 / 1000 = 1102 frames. The
  // product is taken in 64 bits so that rate times milliseconds cannot overflow.
  const uint64_t frames = static_cast<uint64_t>(pcm.rate) * milliseconds / 1000;
  for (uint64_t i = 0; i < frames; ++i) {
    const double value = hertz > 0.0 ? 0.5 * std::sin(2.0 * kPi * hertz * static_cast<double>(i) / pcm.rate) : 0.0;
    for (uint16_t c = 0; c < pcm.channels; ++c) {
      // Any bit depth other than 8 takes the 16-bit path. 8-bit samples are unsigned and centred
      // on 128, so a peak of 0.5 gives lround(191.5) = 192.
      if (pcm.bits == 8) {
        out->push_back(static_cast<uint8_t>(std::lround(128.0 + 127.0 * value)));
      } else {
        // The value passes through int16_t so that a negative value keeps its two's-complement bit
        // pattern, for example -16384 is written as bytes 00 C0.
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(32767.0 * value))));
      }
    }
  }
}

// The one format every BrokenWave variant is built from.
const Pcm kBrokenPcm{1, 22050, 16};

}  // namespace

Bytes ToneSamples(const Pcm& pcm, double hertz, uint32_t milliseconds) {
  Bytes out;
  AppendTone(pcm, hertz, milliseconds, &out);
  return out;
}

Bytes TuneSamples(const Pcm& pcm, const std::vector<double>& hertz, uint32_t note_ms) {
  Bytes out;
  for (double note : hertz) AppendTone(pcm, note, note_ms, &out);
  return out;
}

Bytes Tone(const Pcm& pcm, double hertz, uint32_t milliseconds) {
  return File(pcm, ToneSamples(pcm, hertz, milliseconds));
}
Bytes Silence(const Pcm& pcm, uint32_t milliseconds) { return Tone(pcm, 0.0, milliseconds); }
Bytes Tune(const Pcm& pcm, const std::vector<double>& hertz, uint32_t note_ms) {
  return File(pcm, TuneSamples(pcm, hertz, note_ms));
}

// Only the four tag characters are copied, without the terminator. An odd-sized body gets a pad
// byte that the size field does not count, so the next chunk starts on an even offset.
RiffBuilder& RiffBuilder::Chunk(const char (&tag)[5], const Bytes& body, int64_t declared_size) {
  chunks_.insert(chunks_.end(), tag, tag + 4);
  Put32(&chunks_, declared_size >= 0 ? static_cast<uint32_t>(declared_size) : static_cast<uint32_t>(body.size()));
  chunks_.insert(chunks_.end(), body.begin(), body.end());
  if (body.size() & 1) chunks_.push_back(0);
  return *this;
}

Bytes RiffBuilder::Build(const char (&form)[5], int64_t declared_size) const {
  Bytes out{'R', 'I', 'F', 'F'};
  // By default the size is 4 for the form plus every chunk byte, pad bytes included, so the whole
  // file is 8 bytes longer than this value.
  Put32(&out, declared_size >= 0 ? static_cast<uint32_t>(declared_size) : static_cast<uint32_t>(4 + chunks_.size()));
  out.insert(out.end(), form, form + 4);
  out.insert(out.end(), chunks_.begin(), chunks_.end());
  return out;
}

Bytes FormatRecord(const plat::audio::WaveFormat& format) {
  Bytes out;
  Put16(&out, format.format_tag);
  Put16(&out, format.channels);
  Put32(&out, format.samples_per_sec);
  Put32(&out, format.avg_bytes_per_sec);
  Put16(&out, format.block_align);
  Put16(&out, format.bits_per_sample);
  return out;
}

const std::vector<std::pair<std::string, Broken>>& BrokenKinds() {
  static const std::vector<std::pair<std::string, Broken>> kinds = {
      {"truncated", Broken::kTruncated},
      {"riff-too-large", Broken::kRiffTooLarge},
      {"data-too-large", Broken::kDataTooLarge},
      {"short-format", Broken::kShortFormat},
      {"lying-extra-count", Broken::kLyingExtraCount},
      {"no-data", Broken::kNoDataChunk},
      {"no-format", Broken::kNoFormatChunk},
      {"not-wave", Broken::kNotWave},
      {"empty-data", Broken::kEmptyData},
      {"non-pcm", Broken::kNonPcm},
      {"twelve-bits", Broken::kTwelveBits},
  };
  return kinds;
}

Bytes BrokenWave(Broken kind) {
  const plat::audio::WaveFormat pcm = FormatOf(kBrokenPcm);
  const Bytes fmt = FormatRecord(pcm);
  const Bytes samples = ToneSamples(kBrokenPcm, 440.0, 50);
  switch (kind) {
    case Broken::kTruncated: {
      Bytes file = Tone(kBrokenPcm, 440.0, 50);
      // Cuts half of the sample bytes off the end: 1102 frames make 2204 bytes, 1102 are removed,
      // and the data chunk still declares 2204.
      file.resize(file.size() - samples.size() / 2);
      return file;
    }
    case Broken::kRiffTooLarge: {
      const RiffBuilder chunks = RiffBuilder().Chunk("fmt ", fmt).Chunk("data", samples);
      const Bytes whole = chunks.Build();
      // `whole.size() - 8` is the true RIFF size; the extra 1000 makes it point past the end of
      // the file.
      return chunks.Build("WAVE", static_cast<int64_t>(whole.size()) - 8 + 1000);
    }
    case Broken::kDataTooLarge:
      // The data chunk declares 2 bytes more than it holds, so it runs past the end of the RIFF
      // chunk.
      return RiffBuilder().Chunk("fmt ", fmt).Chunk("data", samples, static_cast<int64_t>(samples.size()) + 2).Build();
    case Broken::kShortFormat:
      // Keeps only the first 14 bytes of the 16-byte record, which drops the bits-per-sample
      // field.
      return RiffBuilder().Chunk("fmt ", Bytes(fmt.begin(), fmt.begin() + 14)).Chunk("data", samples).Build();
    case Broken::kLyingExtraCount: {
      plat::audio::WaveFormat adpcm = pcm;
      // A non-PCM tag, so a reader goes on to read the extra-byte count that follows the record.
      adpcm.format_tag = 2;
      Bytes record = FormatRecord(adpcm);
      Put16(&record, 0xFFFF);              // claims 65535 extra bytes
      record.insert(record.end(), 4, 0);   // holds 4
      return RiffBuilder().Chunk("fmt ", record).Chunk("data", samples).Build();
    }
    case Broken::kNoDataChunk:
      // The file still has two chunks, but neither of them is a data chunk.
      return RiffBuilder().Chunk("fmt ", fmt).Chunk("LIST", Bytes(6, 'x')).Build();
    case Broken::kNoFormatChunk:
      return RiffBuilder().Chunk("data", samples).Build();
    case Broken::kNotWave:
      return RiffBuilder().Chunk("fmt ", fmt).Chunk("data", samples).Build("AVI ");
    case Broken::kEmptyData:
      return RiffBuilder().Chunk("fmt ", fmt).Chunk("data", Bytes()).Build();
    case Broken::kNonPcm: {
      plat::audio::WaveFormat adpcm = pcm;
      adpcm.format_tag = 2;
      // The extra bytes make a well-formed non-PCM header, while the samples stay 16-bit PCM
      // bytes.
      adpcm.extra = {1, 2, 3, 4};
      return plat::audio::EncodeWave(adpcm, samples.data(), samples.size());
    }
    case Broken::kTwelveBits: {
      plat::audio::WaveFormat twelve = pcm;
      twelve.bits_per_sample = 12;
      // Only the bits field changes from the 16-bit format, and the sample bytes are still 16-bit.
      return plat::audio::EncodeWave(twelve, samples.data(), samples.size());
    }
  }
  // Reached only for a value outside the enum, and gives an empty file.
  return {};
}

}  // namespace wavewrite
