/*
 * Builds game frames by hand. FrameWithLength lays out the 0xF1 marker, a little-endian u16
 * length, the payload and 0xF2; MessageFrame puts the little-endian id before the fields and
 * computes the length. Hex and ParseHex convert bytes to and from the spaced hex text that scripts
 * and reports use.
 */
#include "Wire.h"

#include <cctype>
#include <cstdio>

namespace peers {

Bytes FrameWithLength(std::uint16_t length, const Bytes& payload) {
  // The length goes low byte first, so 0x0106 is written as 06 01.
  Bytes frame{0xF1, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)};
  frame.insert(frame.end(), payload.begin(), payload.end());
  frame.push_back(0xF2);
  return frame;
}

Bytes MessageFrame(std::uint16_t id, const Bytes& fields) {
  Bytes payload{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8)};
  payload.insert(payload.end(), fields.begin(), fields.end());
  // The length is the size of the whole frame: id 0x0501 with the field AA gives the payload 01 05
  // AA, the length 3 + 4 = 7, and the frame F1 07 00 01 05 AA F2.
  return FrameWithLength(static_cast<std::uint16_t>(payload.size() + 4), payload);
}

Bytes Concat(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::string Hex(const Bytes& bytes) {
  std::string out;
  char pair[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Only the first byte has no leading blank; the four-character buffer holds a blank, two
    // digits and the NUL.
    std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X", bytes[i]);
    out += pair;
  }
  return out;
}

bool ParseHex(const std::string& text, Bytes* out) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    // A lone digit at the end, or a pair with a non-hex character, fails; bytes parsed before it
    // stay appended to `out`, which is never cleared.
    if (i + 1 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
      return false;
    }
    out->push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return true;
}

}  // namespace peers
