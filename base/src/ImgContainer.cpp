/*
 * Checks, reads and builds the image container. A body byte has the running key added when written
 * and subtracted when read.
 */
#include "base/ImgContainer.h"

#include <cstring>

namespace base::img {

using u8 = std::uint8_t;

bool HasTag(const u8* bytes, std::size_t size) {
  // Null or short input counts as having no tag, so the compare never reads past the bytes.
  return bytes != nullptr && size >= kTagSize && std::memcmp(bytes, kTag, kTagSize) == 0;
}

std::uint32_t ReadLength(const u8* header) {
  std::uint32_t length = 0;
  ByteCursor(header + kTagSize, kHeaderSize - kTagSize).ReadU32(&length);
  return length;
}

void Scramble(u8* data, std::size_t length) {
  u8 key = kKeyStart;
  // Always starts at kKeyStart, unlike ImgDescrambler, so a body must be scrambled in one call.
  for (std::size_t i = 0; i < length; ++i, key = static_cast<u8>(key + kKeyStep)) data[i] = static_cast<u8>(data[i] + key);
}

void ImgDescrambler::Restore(u8* data, std::size_t length) {
  // The key carries over between calls: restoring 10 bytes and then 5 gives the same result as 15
  // at once.
  for (std::size_t i = 0; i < length; ++i, m_byKey = static_cast<u8>(m_byKey + kKeyStep)) {
    data[i] = static_cast<u8>(data[i] - m_byKey);
  }
}

Problem ReadFile(ByteCursor& cursor, std::vector<u8>* image) {
  if (cursor.Failed() || !HasTag(cursor.Current(), cursor.Remaining())) return Problem::kNoTag;
  if (cursor.Remaining() < kHeaderSize) return Problem::kShortHeader;
  const std::uint32_t length = ReadLength(cursor.Current());
  // The header check above keeps this subtraction from wrapping.
  if (length > cursor.Remaining() - kHeaderSize) return Problem::kShortBody;
  // The cursor moves only after every check has passed, so on a problem it stays put.
  cursor.Skip(kHeaderSize);
  image->assign(cursor.Current(), cursor.Current() + length);
  cursor.Skip(length);
  ImgDescrambler().Restore(image->data(), image->size());
  return Problem::kNone;
}

bool BuildFile(const void* image, std::size_t length, std::vector<u8>* out) {
  if (length > 0xFFFFFFFFu) return false;
  out->clear();
  ByteCursor file(*out);
  file.Write(kTag, kTagSize);
  file.WriteU32(static_cast<std::uint32_t>(length));
  file.Write(image, length);
  Scramble(out->data() + kHeaderSize, length);
  return !file.Failed();
}

}  // namespace base::img
