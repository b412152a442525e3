/*
 * Reads and writes RIFF WAVE data in little-endian order. ParseWave checks the RIFF header and
 * walks the chunks inside the RIFF size. It records the first fmt chunk's format and the first
 * data chunk's offset and size, and stops as soon as it has both. IsPlayablePcm limits a format to
 * what the mixer plays, and PcmFormat builds a consistent PCM one. EncodeWave writes the fmt
 * chunk, an optional fact chunk and the data chunk, then fills in the RIFF size last.
 */
#include "platform/audio/wave.h"

#include <cstring>

#include "audio/failure.h"

namespace plat::audio {
namespace {

// A chunk header is a 4-byte tag followed by a 4-byte size.
constexpr size_t kChunkHeader = 8;
constexpr size_t kPcmRecord = 16;      // the format record without its extra-byte count
constexpr size_t kExtendedRecord = 18;  // with it
// File rates above this are refused as unplayable, while the device itself opens at no more than
// 48000.
constexpr uint32_t kMaxFileRate = 384000;

// Both readers take the low byte first, as RIFF stores it.
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
// Only the four tag characters are compared, never the string's terminator.
bool IsTag(const uint8_t* p, const char (&tag)[5]) { return std::memcmp(p, tag, 4) == 0; }

void Put16(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  // The low 16 bits are written first, keeping the whole value little-endian.
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>* out, const char (&tag)[5]) { out->insert(out->end(), tag, tag + 4); }

bool ReadFormat(const uint8_t* body, size_t size, WaveFormat* out, std::string* error) {
  if (size < kPcmRecord) return Fail(error, "fmt chunk shorter than 16 bytes");
  WaveFormat format;
  format.format_tag = Get16(body);
  format.channels = Get16(body + 2);
  format.samples_per_sec = Get32(body + 4);
  format.avg_bytes_per_sec = Get32(body + 8);
  format.block_align = Get16(body + 12);
  format.bits_per_sample = Get16(body + 14);
  // Any non-PCM format carries a count of extra bytes after its 16-byte record.
  if (format.format_tag != kFormatPcm) {
    // The count of extra bytes is the file's word: it must fit in the chunk.
    if (size < kExtendedRecord) return Fail(error, "fmt chunk has no extra-byte count");
    const size_t extra = Get16(body + kPcmRecord);
    // The check is written as a subtraction so a large count cannot wrap: a 20-byte chunk allows
    // at most 2 extra bytes.
    if (extra > size - kExtendedRecord) return Fail(error, "extra-byte count larger than the fmt chunk");
    format.extra.assign(body + kExtendedRecord, body + kExtendedRecord + extra);
  }
  *out = std::move(format);
  return true;
}

}  // namespace

bool WaveFormat::operator==(const WaveFormat& other) const {
  return format_tag == other.format_tag && channels == other.channels && samples_per_sec == other.samples_per_sec &&
         avg_bytes_per_sec == other.avg_bytes_per_sec && block_align == other.block_align &&
         bits_per_sample == other.bits_per_sample && extra == other.extra;
}

WaveFormat PcmFormat(uint16_t channels, uint32_t samples_per_sec, uint16_t bits_per_sample) {
  WaveFormat format;
  format.format_tag = kFormatPcm;
  format.channels = channels;
  format.samples_per_sec = samples_per_sec;
  format.bits_per_sample = bits_per_sample;
  // For 16-bit stereo at 44100 Hz, block_align is 2 × 2 = 4 and avg_bytes_per_sec is 176400.
  format.block_align = static_cast<uint16_t>(bits_per_sample / 8 * channels);
  format.avg_bytes_per_sec = format.block_align * samples_per_sec;
  return format;
}

bool ParseWave(const void* bytes, size_t size, WaveLayout* out, std::string* error) {
  const auto* data = static_cast<const uint8_t*>(bytes);
  // At least 12 bytes are needed: the RIFF tag, its size and the form type.
  if (data == nullptr || size < kChunkHeader + 4) return Fail(error, "too short for a RIFF header");
  if (!IsTag(data, "RIFF")) return Fail(error, "no RIFF chunk");
  const uint32_t riff_size = Get32(data + 4);
  if (riff_size < 4) return Fail(error, "RIFF chunk too small for its form type");
  // The subtraction cannot wrap because size is at least 12 here; bytes past the RIFF chunk are
  // ignored.
  if (riff_size > size - kChunkHeader) return Fail(error, "RIFF chunk larger than the file");
  if (!IsTag(data + kChunkHeader, "WAVE")) return Fail(error, "RIFF form is not WAVE");

  // Chunks are read only up to the RIFF chunk's declared end.
  const size_t end = kChunkHeader + riff_size;
  size_t at = kChunkHeader + 4;
  bool have_format = false;
  bool have_data = false;
  WaveLayout layout;
  while (at < end && !(have_format && have_data)) {
    // Fewer than 8 bytes left cannot hold another chunk header.
    if (end - at < kChunkHeader) return Fail(error, "chunk header cut off");
    const uint8_t* header = data + at;
    const uint32_t chunk_size = Get32(header + 4);
    const size_t body = at + kChunkHeader;
    // A chunk must end within the RIFF chunk; this is checked before its body is read.
    if (chunk_size > end - body) return Fail(error, "chunk larger than the RIFF chunk");
    // A second fmt or data chunk is skipped, so the first one wins.
    if (IsTag(header, "fmt ") && !have_format) {
      if (!ReadFormat(data + body, chunk_size, &layout.format, error)) return false;
      have_format = true;
    } else if (IsTag(header, "data") && !have_data) {
      layout.data_offset = body;
      layout.data_size = chunk_size;
      have_data = true;
    }
    // Chunks are padded to an even size; the pad may be missing at the end.
    at = body + chunk_size + (chunk_size & 1);
  }
  if (!have_format) return Fail(error, "no fmt chunk");
  if (!have_data) return Fail(error, "no data chunk");
  *out = std::move(layout);
  return true;
}

bool IsPlayablePcm(const WaveFormat& format, std::string* why) {
  if (format.format_tag != kFormatPcm) return Fail(why, "not PCM");
  if (format.channels != 1 && format.channels != 2) return Fail(why, "neither mono nor stereo");
  if (format.bits_per_sample != 8 && format.bits_per_sample != 16) return Fail(why, "neither 8 nor 16 bits");
  if (format.samples_per_sec == 0 || format.samples_per_sec > kMaxFileRate) {
    return Fail(why, "sample rate out of range");
  }
  // The block alignment must equal the frame size: 16-bit stereo must align to 4.
  if (format.block_align != format.bits_per_sample / 8 * format.channels) {
    return Fail(why, "block alignment does not fit channels and bits");
  }
  return true;
}

std::vector<uint8_t> EncodeWave(const WaveFormat& format, const void* samples, size_t size,
                                const WaveWriteOptions& options) {
  const bool pcm = format.format_tag == kFormatPcm;
  const size_t extra = pcm ? 0 : format.extra.size();
  // The fmt record is 16 bytes for PCM, otherwise 18 plus the extra bytes: 4 extra bytes make 22.
  const size_t fmt_size = pcm ? kPcmRecord : kExtendedRecord + extra;
  std::vector<uint8_t> out;
  // This reserves room for every chunk, with a pad byte, so the writes below seldom reallocate.
  out.reserve(12 + kChunkHeader + fmt_size + 12 + kChunkHeader + size + 2);
  PutTag(&out, "RIFF");
  Put32(&out, 0);  // filled in at the end
  PutTag(&out, "WAVE");
  PutTag(&out, "fmt ");
  Put32(&out, static_cast<uint32_t>(fmt_size));
  Put16(&out, format.format_tag);
  Put16(&out, format.channels);
  Put32(&out, format.samples_per_sec);
  Put32(&out, format.avg_bytes_per_sec);
  Put16(&out, format.block_align);
  Put16(&out, format.bits_per_sample);
  if (!pcm) {
    Put16(&out, static_cast<uint32_t>(extra));
    out.insert(out.end(), format.extra.begin(), format.extra.end());
  }
  // An odd fmt size (one extra byte makes 19) gets a pad byte that its size field does not count.
  if (fmt_size & 1) out.push_back(0);
  // The fact chunk holds 4 bytes: the caller's value.
  if (options.fact_chunk) {
    PutTag(&out, "fact");
    Put32(&out, 4);
    Put32(&out, options.fact_value);
  }
  PutTag(&out, "data");
  Put32(&out, static_cast<uint32_t>(size));
  const auto* bytes = static_cast<const uint8_t*>(samples);
  if (size > 0) out.insert(out.end(), bytes, bytes + size);
  // Odd data gets a pad byte too, while its size field keeps the unpadded count.
  if (size & 1) out.push_back(0);
  // The RIFF size counts every byte after its own 8-byte header, pads included.
  const uint32_t riff_size = static_cast<uint32_t>(out.size() - kChunkHeader);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riff_size >> (8 * i));
  return out;
}

}  // namespace plat::audio
