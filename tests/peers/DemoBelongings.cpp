// The belongings' operations the loot, the bank and the exchange use.
#include <limits>

#include "DemoItems.h"

namespace peers {

// New items and stacks both land in bag 1 at the place PlaceFor picks; joining a stack adds one to
// its count whatever the incoming item's count.
bool DemoItems::Receive(const DemoItem& item, std::uint8_t* place) {
  if (!PlaceFor(item, place)) return false;
  if (DemoItem* stack = Find(1, *place)) {
    ++stack->count;
  } else {
    places_[static_cast<std::uint16_t>(1 * 256 + *place)] = item;
  }
  return true;
}

// Bag 0 is refused; an occupied place accepts the item only as one more of the same stackable kind
// and number below kLargestStack.
bool DemoItems::ReceiveAt(const DemoItem& item, std::uint8_t bag, std::uint8_t place) {
  if (bag < 1 || bag >= kBags || place >= kPlaces) return false;
  DemoItem* there = Find(bag, place);
  if (there == nullptr) {
    places_[static_cast<std::uint16_t>(bag * 256 + place)] = item;
    return true;
  }
  if (!Stacks(item) || there->kind != item.kind || there->number != item.number || there->count >= kLargestStack) {
    return false;
  }
  ++there->count;
  return true;
}

bool DemoItems::Take(std::uint8_t bag, std::uint8_t place, DemoItem* item) {
  const auto found = places_.find(static_cast<std::uint16_t>(bag * 256 + place));
  if (found == places_.end()) return false;
  *item = found->second;
  places_.erase(found);
  return true;
}

// Computed in 64 bits so 100 + (-300) is caught as -200 instead of wrapping; money is unchanged on
// refusal.
bool DemoItems::ChangeMoney(std::int64_t amount) {
  const std::int64_t after = static_cast<std::int64_t>(money_) + amount;
  if (after < 0 || after > std::numeric_limits<std::uint32_t>::max()) return false;
  money_ = static_cast<std::uint32_t>(after);
  return true;
}

}  // namespace peers
