/*
 * Packs 16-bit little-endian interleaved samples into an uncompressed FLAC stream. The stream is
 * the marker, one STREAMINFO block built bit by bit with BitPacker, then frames of up to 4096
 * sample frames each. A frame carries one verbatim subframe per channel. Frame writes each header
 * byte by byte, puts a CRC-8 after the header and a CRC-16 over the whole frame. Frame numbers
 * count up from 0.
 */
#include "FlacWriter.h"

#include <algorithm>

namespace wavewrite {
namespace {

constexpr uint32_t kBlockFrames = 4096;
constexpr uint8_t kVerbatimSubframe = 0x02;  // type 000001, no wasted bits
constexpr uint8_t kSixteenBits = 0x4;        // sample size code
// Block size code 7: the size minus one follows the frame number in 16 bits.
constexpr uint8_t kBlockSizeFollows = 0x7;   // block size - 1 in 16 bits after the number
constexpr uint8_t kRateFromStreamInfo = 0x0;

// Big-endian fields of any width, as FLAC's headers pack them.
class BitPacker {
 public:
  void Put(uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      current_ = static_cast<uint8_t>((current_ << 1) | ((value >> i) & 1));
      // A byte is emitted only when all 8 of its bits are filled. StreamInfo's fields add up to
      // exactly 272 bits (34 bytes), so none are left behind.
      if (++filled_ == 8) {
        out_.push_back(current_);
        current_ = 0;
        filled_ = 0;
      }
    }
  }
  const Bytes& Out() const { return out_; }  // whole bytes only

 private:
  Bytes out_;
  uint8_t current_ = 0;
  int filled_ = 0;
};

uint8_t Crc8(const Bytes& bytes) {
  uint8_t crc = 0;
  for (uint8_t b : bytes) {
    crc ^= b;
    // Polynomial 0x07 with initial value 0, taken over the header bytes up to the CRC itself.
    for (int i = 0; i < 8; ++i) crc = static_cast<uint8_t>((crc & 0x80) != 0 ? (crc << 1) ^ 0x07 : crc << 1);
  }
  return crc;
}

uint16_t Crc16(const Bytes& bytes) {
  uint16_t crc = 0;
  for (uint8_t b : bytes) {
    crc ^= static_cast<uint16_t>(b << 8);
    // Polynomial 0x8005 with initial value 0, covering the header, its CRC-8 and all subframes.
    for (int i = 0; i < 8; ++i) crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x8005 : crc << 1);
  }
  return crc;
}

// The frame number in FLAC's UTF-8-like coding.
void PutFrameNumber(Bytes* out, uint32_t number) {
  if (number < 0x80) {
    out->push_back(static_cast<uint8_t>(number));
    return;
  }
  int continuation = 1;
  while (number >= (1u << (6 - continuation + 6 * continuation))) ++continuation;
  const uint8_t lead_marks = static_cast<uint8_t>(0xFF00 >> (continuation + 1));
  out->push_back(static_cast<uint8_t>(lead_marks | (number >> (6 * continuation))));
  for (int i = continuation - 1; i >= 0; --i) out->push_back(static_cast<uint8_t>(0x80 | ((number >> (6 * i)) & 0x3F)));
}

int16_t SampleAt(const Bytes& samples, size_t index) {
  // The low byte comes first; the int16_t cast restores the sign.
  return static_cast<int16_t>(samples[2 * index] | (samples[2 * index + 1] << 8));
}

Bytes StreamInfo(const Pcm& pcm) {
  BitPacker info;
  info.Put(kBlockFrames, 16);  // least block size
  info.Put(kBlockFrames, 16);  // greatest block size
  info.Put(0, 24);             // least frame size: unknown
  info.Put(0, 24);             // greatest frame size: unknown
  info.Put(pcm.rate, 20);
  info.Put(pcm.channels - 1u, 3);
  // Always 16 bits per sample; pcm.bits is not consulted, so samples must be 16-bit.
  info.Put(16 - 1, 5);
  info.Put(0, 36);  // total samples: unknown
  for (int i = 0; i < 16; ++i) info.Put(0, 8);  // no signature of the samples
  return info.Out();
}

Bytes Frame(const Pcm& pcm, const Bytes& samples, uint32_t number, size_t first, uint32_t frames) {
  Bytes frame{0xFF, 0xF8, static_cast<uint8_t>(kBlockSizeFollows << 4 | kRateFromStreamInfo),
              static_cast<uint8_t>((pcm.channels - 1u) << 4 | kSixteenBits << 1)};
  PutFrameNumber(&frame, number);
  frame.push_back(static_cast<uint8_t>((frames - 1) >> 8));
  frame.push_back(static_cast<uint8_t>(frames - 1));
  frame.push_back(Crc8(frame));
  for (uint16_t channel = 0; channel < pcm.channels; ++channel) {
    frame.push_back(kVerbatimSubframe);
    for (uint32_t i = 0; i < frames; ++i) {
      // Samples are interleaved, so the index is the frame times the channel count plus the
      // channel; the bits are written big-endian.
      const auto value = static_cast<uint16_t>(SampleAt(samples, (first + i) * pcm.channels + channel));
      frame.push_back(static_cast<uint8_t>(value >> 8));
      frame.push_back(static_cast<uint8_t>(value));
    }
  }
  const uint16_t crc = Crc16(frame);
  frame.push_back(static_cast<uint8_t>(crc >> 8));
  frame.push_back(static_cast<uint8_t>(crc));
  return frame;
}

}  // namespace

Bytes FlacOfUnknownLength(const Pcm& pcm, const Bytes& samples) {
  // 0x80 marks the last metadata block with type 0 (STREAMINFO), followed by a 24-bit length of
  // 34.
  Bytes out{'f', 'L', 'a', 'C', 0x80, 0, 0, 34};  // the last metadata block: stream info, 34 bytes
  const Bytes info = StreamInfo(pcm);
  out.insert(out.end(), info.begin(), info.end());
  // Whole sample frames only: stereo with 10 bytes gives 2 frames, and the last 2 bytes are
  // dropped.
  const size_t total = samples.size() / (2u * pcm.channels);
  uint32_t number = 0;
  for (size_t first = 0; first < total; first += kBlockFrames, ++number) {
    // The last frame may be shorter: 10000 frames split into 4096, 4096 and 1808. With no samples,
    // only the header is written.
    const auto frames = static_cast<uint32_t>(std::min<size_t>(kBlockFrames, total - first));
    const Bytes frame = Frame(pcm, samples, number, first, frames);
    out.insert(out.end(), frame.begin(), frame.end());
  }
  return out;
}

}  // namespace wavewrite
