#pragma once
// The party members' markers on the minimap: up to five action entries of
// the minimap element, each holding the member's slot and its offset from
// the own character in minimap units (a sixth of a world unit, centred on
// 128).
#include <vector>

#include "TolmTypes.h"

class Dwarf_T;

struct PartyMarker {
  u8 bySlot = 0;  // the member's index in the party
  float fDx = 0.0f;  // own position minus the member's
  float fDz = 0.0f;
};

namespace party_markers {

inline constexpr unsigned kEntries = 5;

// offset / 6 + 128; a member beyond the minimap's reach sits on its edge
// (0 or 255) instead of wrapping round to the other side.
u8 MarkerByte(float offset);
// Writes the markers in order into the element's entries; the entries left
// over are cleared. Markers past the fifth are not shown.
void Fill(Dwarf_T* minimap, const std::vector<PartyMarker>& markers);

}  // namespace party_markers
