#pragma once
// What the item panels share about item slot elements: the item an element
// shows and the colours of the slots.
#include "TolmTypes.h"

class Dwarf_T;
class EntItem;

namespace item_slots {

inline constexpr u32 kNormalColour = 0xFFFFFFFF;
inline constexpr u32 kSelectedColour = 0xAFAAAA00;
inline constexpr u32 kUnaffordableColour = 0x7FFF0000;

// The game item the element shows; null for an absent element or one that
// shows nothing (or something that is not a game item).
EntItem* ItemIn(const Dwarf_T* element);

}  // namespace item_slots
