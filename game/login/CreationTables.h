#pragma once
// The fixed data of the character creation pages: the classes' base values,
// pictures and offered magic, and the look page's swatches (their colours:
// CreationPalettes.h).
#include <array>
#include <cstddef>
#include <vector>

#include "CreationPalettes.h"
#include "TolmTypes.h"

namespace creation {

constexpr int kValueCount = 4;
constexpr int kMaxPicks = 3;

// The four base value bytes of a class (all 0 for a class without an entry).
std::array<u8, kValueCount> BaseValues(s32 klass);
// "/Rc/Interface/<class>-man|woman.tga"; null for a class without a picture.
const char* ClassPicture(s32 klass, s32 gender);
// The magic ids a class is offered, in slot order, and how many it may pick.
const std::vector<u32>& OfferedMagic(s32 klass);
int PicksOf(s32 klass);
// The swatch index (1 to 8) of a swatch element, 0 for any other element.
int SwatchIndex(u32 element);
u32 SwatchElement(int index);

}  // namespace creation
