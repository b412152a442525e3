#pragma once
// The item kinds the play layout's clicks tell apart, and the rules on them.
#include "EntItem.h"
#include "TolmTypes.h"

namespace item_rules {

constexpr u16 kIdentifier = 10;  // numbers below 8 identify, number 8 returns to town
constexpr u16 kStackable = 13;
constexpr u16 kMoney = 14;
constexpr u16 kBook = 16;
constexpr u16 kInstant = 18;  // used up the moment it is used
constexpr u16 kFirstNonIdentifier = 8;
constexpr u16 kTownScroll = 8;
// A carried stack joins another only while it holds this many or fewer.
constexpr u8 kMostStackedOnDrop = 4;

inline bool IsIdentifier(const EntItem* item) {
  return item->GetItemType() == kIdentifier && item->GetItemID() < kFirstNonIdentifier;
}

inline bool Stacks(EntItem* carried, EntItem* onto) {
  return carried->GetItemType() == kStackable && onto->GetItemType() == kStackable &&
         carried->GetItemID() == onto->GetItemID() && carried->GetDupNum() <= kMostStackedOnDrop;
}

// A magic book names its magic in Parm0 and the level it teaches in its
// detail value.
inline u32 BookMagic(const EntItem* book) { return book->GetParm0(); }
inline u32 BookLevel(const EntItem* book) { return book->GetDetailValue(); }

}  // namespace item_rules
