#include "DemoCreate.h"

#include <cstring>

namespace peers {
namespace {

constexpr std::size_t kMaxName = 20;
constexpr std::size_t kMaxProfile = 200;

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
  const std::uint16_t firstPart = static_cast<std::uint16_t>(fields[0] | fields[1] << 8);
  std::size_t at = 3 + fields[2];
  constexpr std::size_t kBytes = 10;
  if (fields.size() < at + kBytes) return false;
  const std::uint8_t* b = &fields[at];
  at += kBytes;
  DemoCharacter made;
  if (!ReadText(fields, &at, kMaxName, &made.name) || made.name.empty()) return false;
  if (!ReadText(fields, &at, kMaxProfile, profile) || at != fields.size()) return false;
  // b[4] gender + 1, b[5] class, b[6..9] look parts 2 to 5.
  const std::uint8_t shape[7] = {1, b[5], b[4], b[6], b[7], b[8], b[9]};
  std::memcpy(made.shape, shape, sizeof shape);
  made.look[0] = firstPart;
  *character = made;
  return true;
}

}  // namespace peers
