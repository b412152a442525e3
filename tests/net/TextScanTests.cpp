// Finding a text's end and copying it a word at a time, against the plain
// byte-by-byte answer, for every length and end around the word boundaries
// and the stretch scanned inline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TextScan.h"

namespace corvant {
namespace {

// Bytes that a careless zero-byte test takes for zeros or misses next to one:
// 0x01 (borrows), 0x80 and 0xFF (high bits), and plain letters.
std::vector<std::uint8_t> TrickyBytes(std::size_t size, std::uint32_t seed) {
  const std::uint8_t kinds[] = {0x01, 0x80, 0xFF, 0x7F, 'a', 0x81};
  std::vector<std::uint8_t> bytes(size);
  for (std::uint8_t& byte : bytes) {
    seed = seed * 1103515245u + 12345u;
    byte = kinds[(seed >> 16) % std::size(kinds)];
  }
  return bytes;
}

std::size_t PlainFindNul(const std::vector<std::uint8_t>& bytes) {
  return static_cast<std::size_t>(std::find(bytes.begin(), bytes.end(), 0) - bytes.begin());
}

TEST(TextScanTest, FindsTheFirstNulAtEveryPlaceOrNoneForEveryLength) {
  // Beyond 136 bytes the scan leaves the rest to the library.
  for (std::size_t size : {0, 1, 3, 7, 8, 9, 15, 16, 17, 31, 33, 63, 64, 129, 135, 136, 137, 143, 144, 300}) {
    for (std::size_t nul = 0; nul <= size; ++nul) {
      std::vector<std::uint8_t> bytes = TrickyBytes(size, static_cast<std::uint32_t>(size * 1000 + nul));
      if (nul < size) bytes[nul] = 0;
      // A second NUL behind the first must not be the answer, nor a 0x01 right behind it.
      if (nul + 1 < size) bytes[nul + 1] = 0x01;
      if (nul + 3 < size) bytes[nul + 3] = 0;
      EXPECT_EQ(FindNul(bytes.data(), bytes.size()), PlainFindNul(bytes)) << "size " << size << ", NUL at " << nul;
    }
  }
}

TEST(TextScanTest, CopiesExactlyTheBytesAskedForAndNothingAround) {
  const std::vector<std::uint8_t> source = TrickyBytes(200, 7);
  for (std::size_t count = 0; count <= 140; ++count) {
    std::string target(count + 16, '#');
    CopyText(target.data() + 8, reinterpret_cast<const char*>(source.data()), count);
    const std::string expected =
        std::string(8, '#') + std::string(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(count)) +
        std::string(8, '#');
    EXPECT_EQ(target, expected) << "count " << count;
  }
}

}  // namespace
}  // namespace corvant
