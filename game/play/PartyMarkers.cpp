/*
 * Writes the party members' minimap markers into the first five action entries of the minimap
 * element, turning each offset into a byte.
 */
#include "PartyMarkers.h"

#include <algorithm>

#include "Dwarf_T.h"

namespace party_markers {

u8 MarkerByte(float offset) {
  // An offset of 60 gives 138 and -60 gives 118; clamping in float before the cast makes 900 give
  // 255 instead of a wrapped value.
  const float scaled = offset * 0.16666667f + 128.0f;
  return static_cast<u8>(std::clamp(scaled, 0.0f, 255.0f));
}

void Fill(Dwarf_T* minimap, const std::vector<PartyMarker>& markers) {
  if (minimap == nullptr) return;
  for (unsigned k = 0; k < kEntries; ++k) {
    DecoAction& entry = minimap->Action(k);
    if (k < markers.size()) {
      entry.byTarget = markers[k].bySlot;
      entry.byCount = MarkerByte(markers[k].fDx);
      entry.byAction = MarkerByte(markers[k].fDz);
    } else {
      // Entries past the given markers are zeroed, so a member who left keeps no old marker.
      entry.byTarget = entry.byCount = entry.byAction = 0;
    }
  }
}

}  // namespace party_markers
