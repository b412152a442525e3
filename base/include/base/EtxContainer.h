#pragma once
// The scrambled text container ("ZeltETX" / "ZeltEDT"), shared by the engine
// and the tools that write the game's data, so both always agree on the
// layout and on the running key's step.
//
//   offset  size  field
//   0       8     tag: "ZeltETX" or "ZeltEDT" and a zero byte
//   8       1     reserved (written 0, ignored when read)
//   9       1     key byte: the running key's start
//   10      4     u32 little-endian body length n
//   14      n     body
//
// The running key advances by kKeyStep after every body byte (modulo 256).
// "ZeltETX" stores plain + key, "ZeltEDT" stores plain ^ key.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace base::etx {

inline constexpr std::size_t kTagSize = 8;
inline constexpr char kTagAdditive[kTagSize] = {'Z', 'e', 'l', 't', 'E', 'T', 'X', '\0'};
inline constexpr char kTagXor[kTagSize] = {'Z', 'e', 'l', 't', 'E', 'D', 'T', '\0'};
inline constexpr std::size_t kHeaderSize = 14;
// Odd, so that the running key passes through all 256 values.
inline constexpr std::uint8_t kKeyStep = 0x5D;

enum class Form { kAdditive, kXor };

void Encode(std::uint8_t key, std::uint8_t* data, std::size_t length);
void Decode(std::uint8_t key, std::uint8_t* data, std::size_t length);
// Its own inverse.
void DecodeXor(std::uint8_t key, std::uint8_t* data, std::size_t length);
void Scramble(Form form, std::uint8_t key, std::uint8_t* data, std::size_t length);
void Unscramble(Form form, std::uint8_t key, std::uint8_t* data, std::size_t length);

// The form a tag of kTagSize bytes names; false for any other eight bytes.
bool FormOfTag(const std::uint8_t* tag, Form* form);

struct Header {
  Form form = Form::kAdditive;
  std::uint8_t key = 0;
  std::uint32_t length = 0;
};

// Reads the header from kHeaderSize bytes; false when the tag is not one of the two.
bool ParseHeader(const std::uint8_t* bytes, Header* header);

enum class Problem {
  kNone,
  kNoTag,        // not a container
  kShortHeader,  // the bytes end inside the header
  kShortBody,    // the body is shorter than its length field
};

// The plain text of a whole container file held in memory.
Problem ReadFile(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint8_t>* plain, Header* header);

// A whole container file for the plain text; the text itself is not changed.
// Texts of 4 GiB and more do not fit the length field: false.
bool BuildFile(const void* text, std::size_t length, std::uint8_t key, Form form, std::vector<std::uint8_t>* out);

}  // namespace base::etx
