#pragma once
// The colours of the look page's swatches and the look values they choose.
// The game shows them; the demo data's generators (LookGen, ItemGen) paint
// each swatch's look from them, so that a swatch is the colour its value
// draws. Plain C++ without the engine, for the generators' sake.
#include <array>
#include <cstdint>

namespace creation {

constexpr int kSwatchCount = 8;
constexpr int kLookParts = 5;

using SwatchColours = std::array<uint32_t, kSwatchCount>;  // ARGB, swatches 1 to 8

// Classes whose first look part (the hat) is chosen; the others keep 0.
bool ChoosesFirstPart(int32_t klass);
// The value the first look part takes from swatch `index` (1 to 8).
uint32_t FirstPartValue(int32_t klass, int index);
// The eight swatch colours of a look part (1 to 5) for a class and gender.
SwatchColours Palette(int part, int32_t klass, int32_t gender);
// Those of parts 2 to 5, which do not depend on the class: a look's picture
// may differ by gender (its texture index per gender), never by class.
SwatchColours LookPalette(int part, int32_t gender);

}  // namespace creation
