/*
 * Holds the fixed per-class data the creation pages read, found by class number through a linear
 * search of four entries. A class without an entry gets empty answers instead of a failure: zero
 * base values, a null picture, no offered magic and zero picks. Swatch elements and swatch indexes
 * are turned into each other through one table, with 0 meaning none on both sides.
 */
#include "CreationTables.h"

#include <cstddef>

namespace creation {
namespace {

struct ClassEntry {
  s32 klass;
  std::array<u8, kValueCount> base;
  const char* picture[2];
  std::vector<u32> magic;
  int picks;
};

// The picture's second entry is taken for gender 1 and the first for any other gender. A class's
// `picks` never exceed its offered magic: 1 of 2, or 2 of 3 or 4.
const ClassEntry kClasses[] = {
    {1, {12, 6, 9, 6}, {"/Rc/Interface/fighter-man.tga", "/Rc/Interface/fighter-woman.tga"}, {1, 2}, 1},
    {3, {3, 15, 6, 9}, {"/Rc/Interface/mage-man.tga", "/Rc/Interface/mage-woman.tga"}, {3, 5, 7}, 2},
    {5, {6, 12, 9, 6}, {"/Rc/Interface/darkmage-man.tga", "/Rc/Interface/darkmage-woman.tga"}, {9, 8, 5, 7}, 2},
    {8, {15, 3, 12, 3}, {"/Rc/Interface/baba-man.tga", "/Rc/Interface/baba-woman.tga"}, {1, 2}, 1},
};

// Swatch index i (1 to 8) is the element at i - 1; for example SwatchIndex(7288) returns 5 and
// SwatchElement(5) returns 7288.
constexpr u32 kSwatches[kSwatchCount] = {7283, 7284, 7285, 7286, 7288, 7289, 7290, 7291};

const ClassEntry* Find(s32 klass) {
  for (const ClassEntry& entry : kClasses) {
    if (entry.klass == klass) return &entry;
  }
  return nullptr;
}

}  // namespace

std::array<u8, kValueCount> BaseValues(s32 klass) {
  const ClassEntry* entry = Find(klass);
  return entry != nullptr ? entry->base : std::array<u8, kValueCount>{};
}

const char* ClassPicture(s32 klass, s32 gender) {
  const ClassEntry* entry = Find(klass);
  return entry != nullptr ? entry->picture[gender == 1 ? 1 : 0] : nullptr;
}

const std::vector<u32>& OfferedMagic(s32 klass) {
  // A static empty list, so the returned reference stays valid for a class without an entry.
  static const std::vector<u32> kNone;
  const ClassEntry* entry = Find(klass);
  return entry != nullptr ? entry->magic : kNone;
}

int PicksOf(s32 klass) {
  const ClassEntry* entry = Find(klass);
  return entry != nullptr ? entry->picks : 0;
}

int SwatchIndex(u32 element) {
  for (int i = 0; i < kSwatchCount; ++i) {
    if (kSwatches[i] == element) return i + 1;
  }
  return 0;
}

u32 SwatchElement(int index) { return index >= 1 && index <= kSwatchCount ? kSwatches[index - 1] : 0; }

}  // namespace creation
