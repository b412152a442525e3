/*
 * Converts the six quick-slot magic ids to and from the 24-byte quick-slot file through a
 * ByteCursor.
 */
#include "QuickSlotFile.h"

#include "ByteCursor.h"

namespace quick_slot_file {

std::vector<u8> Encode(const Magics& ids) {
  std::vector<u8> bytes;
  Tolm::ByteCursor out(bytes);
  // Id 7 writes 7070; an id whose product would overflow u32 writes 0, an empty slot.
  for (u32 id : ids) out.WriteU32(id <= 0xFFFFFFFFu / kFactor ? id * kFactor : 0);
  return bytes;
}

bool Decode(const u8* data, size_t size, Magics* ids) {
  if (data == nullptr || size != kBytes || ids == nullptr) return false;
  Tolm::ByteCursor in(data, size);
  // Decoding into a temporary means a read that fails part-way leaves *ids as it was.
  Magics read{};
  for (u32& id : read) {
    u32 value = 0;
    if (!in.ReadU32(&value)) return false;
    // Integer division drops the remainder: 7075 reads as 7.
    id = value / kFactor;
  }
  *ids = read;
  return true;
}

}  // namespace quick_slot_file
