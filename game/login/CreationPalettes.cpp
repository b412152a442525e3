#include "CreationPalettes.h"

#include <cstddef>

namespace creation {
namespace {

constexpr SwatchColours kHatPalette = {0xFF1D2F87, 0xFF818181, 0xFF007236, 0xFFE26022,
                                       0xFF581280, 0xFFC9C726, 0xFF8D4E1B, 0xFF303030};
constexpr SwatchColours kNoHatPalette = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                         0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
constexpr SwatchColours kFacePalettes[2] = {
    {0xFFC9C726, 0xFFE26022, 0xFFB90909, 0xFF1D2F87, 0xFF007236, 0xFFB22378, 0xFF818181, 0xFF8D4E1B},
    {0xFFC9C726, 0xFFB90909, 0xFFE26022, 0xFF8D4E1B, 0xFF007236, 0xFF1D2F87, 0xFFB22378, 0xFF818181}};
// Parts 3 to 5 draw eight of these nine in turn; where the run starts
// depends on the part and the gender, so that each shows its own order and
// every colour is offered somewhere.
constexpr uint32_t kLaterPartColours[9] = {0xFFC9C726, 0xFFE26022, 0xFFB90909, 0xFF1D2F87, 0xFF007236,
                                           0xFFB22378, 0xFF818181, 0xFF8D4E1B, 0xFF00AEEF};
constexpr uint32_t kHatValues[kSwatchCount] = {3, 4, 5, 7, 8, 10, 15, 16};

}  // namespace

bool ChoosesFirstPart(int32_t klass) { return klass == 3 || klass == 5; }

uint32_t FirstPartValue(int32_t klass, int index) {
  if (!ChoosesFirstPart(klass) || index < 1 || index > kSwatchCount) return 0;
  return kHatValues[index - 1];
}

SwatchColours Palette(int part, int32_t klass, int32_t gender) {
  if (part <= 1) return ChoosesFirstPart(klass) ? kHatPalette : kNoHatPalette;
  return LookPalette(part, gender);
}

SwatchColours LookPalette(int part, int32_t gender) {
  const int female = gender == 1 ? 1 : 0;
  if (part <= 2) return kFacePalettes[female];
  SwatchColours colours{};
  const int start = (part - 3) * 3 + female;
  for (int i = 0; i < kSwatchCount; ++i) colours[static_cast<size_t>(i)] = kLaterPartColours[(start + i) % 9];
  return colours;
}

}  // namespace creation
