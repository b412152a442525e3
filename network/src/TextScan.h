#pragma once
// Finding a text's end and copying it, eight bytes at a time and inline: the
// texts of a message are mostly a few dozen bytes, for which a library call
// each to search and to copy costs more than the work.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace corvant {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first zero byte is the lowest one flagged");

namespace text_scan {

inline std::uint64_t LoadWord(const void* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The high bit of every zero byte of `word` (and possibly of bytes above the
// first zero, never below it).
inline std::uint64_t ZeroBytes(std::uint64_t word) {
  return (word - 0x0101010101010101u) & ~word & 0x8080808080808080u;
}

// Words scanned before the rest is left to memchr: the longest buffer (132
// bytes) and a little more.
constexpr std::size_t kInlineScan = 136;

}  // namespace text_scan

// The offset of the first NUL in the `size` bytes at `at`, or `size` if none.
inline std::size_t FindNul(const std::uint8_t* at, std::size_t size) {
  if (size < 8) {
    for (std::size_t i = 0; i < size; ++i) {
      if (at[i] == 0) return i;
    }
    return size;
  }
  const std::size_t scanned = size < text_scan::kInlineScan ? size : text_scan::kInlineScan;
  std::size_t i = 0;
  for (; i + 8 <= scanned; i += 8) {
    const std::uint64_t zeros = text_scan::ZeroBytes(text_scan::LoadWord(at + i));
    if (zeros != 0) return i + static_cast<std::size_t>(__builtin_ctzll(zeros)) / 8;
  }
  if (i < scanned) {
    // The last word overlaps bytes already scanned, which hold no NUL and so
    // flag nothing.
    const std::size_t last = scanned - 8;
    const std::uint64_t zeros = text_scan::ZeroBytes(text_scan::LoadWord(at + last));
    if (zeros != 0) return last + static_cast<std::size_t>(__builtin_ctzll(zeros)) / 8;
  }
  if (scanned == size) return size;
  const void* nul = std::memchr(at + scanned, 0, size - scanned);
  return nul != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - at) : size;
}

// Copies `count` bytes from `from` to `to`: whole words, the last one
// overlapping the one before, and halves and quarters below eight bytes.
inline void CopyText(char* to, const char* from, std::size_t count) {
  if (count >= 8) {
    for (std::size_t i = 0; i + 8 < count; i += 8) std::memcpy(to + i, from + i, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

}  // namespace corvant
