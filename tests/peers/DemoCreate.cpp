/*
 * Parses the fields of a character creation request into a DemoCharacter and a profile text. An
 * anonymous helper reads one NUL-terminated text at a moving cursor, and a table supplies the
 * starting attributes for each accepted class. The character output is written only after every
 * check passes. The profile output, however, may already hold text when a later check fails.
 */
#include "DemoCreate.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace peers {
namespace {

constexpr std::size_t kMaxName = 20;
constexpr std::size_t kMaxProfile = 200;

// What a new character of each class starts with: strength, dexterity,
// intelligence and vitality.
struct ClassStart {
  std::uint8_t klass;
  std::array<std::uint16_t, 4> attributes;
};
// Only these four class numbers are accepted; any other class byte makes the request fail.
constexpr ClassStart kClassStarts[] = {
    {1, {12, 9, 6, 6}},   // warrior
    {3, {3, 6, 15, 9}},   // mage
    {5, {6, 9, 12, 6}},   // archer
    {8, {15, 12, 3, 3}},  // priest
};

// On success, *at ends just past the NUL; for example, "Bob\0" read from 0 leaves *at at 4. It
// fails when no NUL comes before the end or when the text is longer than max bytes.
bool ReadText(const Bytes& fields, std::size_t* at, std::size_t max, std::string* out) {
  const std::size_t start = *at;
  while (*at < fields.size() && fields[*at] != 0) ++*at;
  if (*at >= fields.size() || *at - start > max) return false;
  out->assign(fields.begin() + static_cast<std::ptrdiff_t>(start), fields.begin() + static_cast<std::ptrdiff_t>(*at));
  ++*at;
  return true;
}

}  // namespace

bool ReadCreateRequest(const Bytes& fields, DemoCharacter* character, std::string* profile) {
  if (fields.size() < 3) return false;
  // The first look part is little-endian: bytes 0x34 0x12 give 0x1234.
  const std::uint16_t firstPart = static_cast<std::uint16_t>(fields[0] | fields[1] << 8);
  const std::size_t picks = fields[2];
  // The magic ids lie between the count byte and the ten fixed bytes. They are skipped here and
  // copied once the rest has been read.
  std::size_t at = 3 + picks;
  constexpr std::size_t kBytes = 10;
  if (fields.size() < at + kBytes) return false;
  const std::uint8_t* b = &fields[at];
  at += kBytes;
  DemoCharacter made;
  if (!ReadText(fields, &at, kMaxName, &made.name) || made.name.empty()) return false;
  // Requiring at to equal fields.size() rejects any bytes after the profile's NUL.
  if (!ReadText(fields, &at, kMaxProfile, profile) || at != fields.size()) return false;
  // b[0..3] points spent, b[4] gender + 1, b[5] class, b[6..9] look parts 2 to 5.
  const auto start = std::find_if(std::begin(kClassStarts), std::end(kClassStarts),
                                  [&](const ClassStart& s) { return s.klass == b[5]; });
  if (start == std::end(kClassStarts)) return false;
  for (std::size_t i = 0; i < made.attributes.size(); ++i) {
    // For example, a mage (class 3) spending {1, 2, 3, 0} starts with {4, 8, 18, 9}.
    made.attributes[i] = static_cast<std::uint16_t>(start->attributes[i] + b[i]);
  }
  made.magics.assign(fields.begin() + 3, fields.begin() + 3 + static_cast<std::ptrdiff_t>(picks));
  if (std::find(made.magics.begin(), made.magics.end(), 0) != made.magics.end()) return false;
  // The level is set to 1 first, followed by the class, the gender byte and look parts 2 to 5.
  const std::uint8_t shape[7] = {1, b[5], b[4], b[6], b[7], b[8], b[9]};
  std::memcpy(made.shape, shape, sizeof shape);
  // Only the first look part comes from the request; the other look entries keep DemoCharacter's
  // defaults.
  made.look[0] = firstPart;
  *character = made;
  return true;
}

}  // namespace peers
