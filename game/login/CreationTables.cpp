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

const ClassEntry kClasses[] = {
    {1, {12, 6, 9, 6}, {"/Rc/Interface/fighter-man.tga", "/Rc/Interface/fighter-woman.tga"}, {1, 2}, 1},
    {3, {3, 15, 6, 9}, {"/Rc/Interface/mage-man.tga", "/Rc/Interface/mage-woman.tga"}, {3, 5, 7}, 2},
    {5, {6, 12, 9, 6}, {"/Rc/Interface/darkmage-man.tga", "/Rc/Interface/darkmage-woman.tga"}, {9, 8, 5, 7}, 2},
    {8, {15, 3, 12, 3}, {"/Rc/Interface/baba-man.tga", "/Rc/Interface/baba-woman.tga"}, {1, 2}, 1},
};

constexpr u32 kSwatches[kSwatchCount] = {7283, 7284, 7285, 7286, 7288, 7289, 7290, 7291};

constexpr std::array<u32, kSwatchCount> kFirstPartColoured = {0xFF1D2F87, 0xFF818181, 0xFF007236, 0xFFE26022,
                                                              0xFF581280, 0xFFC9C726, 0xFF8D4E1B, 0xFF303030};
constexpr std::array<u32, kSwatchCount> kFirstPartPlain = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                                           0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
constexpr std::array<u32, kSwatchCount> kSecondPart[2] = {
    {0xFFC9C726, 0xFFE26022, 0xFFB90909, 0xFF1D2F87, 0xFF007236, 0xFFB22378, 0xFF818181, 0xFF8D4E1B},
    {0xFFC9C726, 0xFFB90909, 0xFFE26022, 0xFF8D4E1B, 0xFF007236, 0xFF1D2F87, 0xFFB22378, 0xFF818181}};
// Parts 3 to 5 draw eight of these nine in turn; where the run starts
// depends on the part, the class and the gender, so that each combination
// shows its own order and every colour is offered somewhere.
constexpr u32 kLaterParts[9] = {0xFFC9C726, 0xFFE26022, 0xFFB90909, 0xFF1D2F87, 0xFF007236,
                                0xFFB22378, 0xFF818181, 0xFF8D4E1B, 0xFF00AEEF};
constexpr u32 kFirstPartValues[kSwatchCount] = {3, 4, 5, 7, 8, 10, 15, 16};

const ClassEntry* Find(s32 klass) {
  for (const ClassEntry& entry : kClasses) {
    if (entry.klass == klass) return &entry;
  }
  return nullptr;
}

int ClassOrder(s32 klass) {
  for (int i = 0; i < static_cast<int>(sizeof kClasses / sizeof kClasses[0]); ++i) {
    if (kClasses[i].klass == klass) return i;
  }
  return 0;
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
  static const std::vector<u32> kNone;
  const ClassEntry* entry = Find(klass);
  return entry != nullptr ? entry->magic : kNone;
}

int PicksOf(s32 klass) {
  const ClassEntry* entry = Find(klass);
  return entry != nullptr ? entry->picks : 0;
}

bool ChoosesFirstPart(s32 klass) { return klass == 3 || klass == 5; }

int SwatchIndex(u32 element) {
  for (int i = 0; i < kSwatchCount; ++i) {
    if (kSwatches[i] == element) return i + 1;
  }
  return 0;
}

u32 SwatchElement(int index) { return index >= 1 && index <= kSwatchCount ? kSwatches[index - 1] : 0; }

std::array<u32, kSwatchCount> Palette(int part, s32 klass, s32 gender) {
  const int female = gender == 1 ? 1 : 0;
  if (part <= 1) return ChoosesFirstPart(klass) ? kFirstPartColoured : kFirstPartPlain;
  if (part == 2) return kSecondPart[female];
  std::array<u32, kSwatchCount> colours{};
  const int start = (part - 3) * 3 + ClassOrder(klass) * 2 + female;
  for (int i = 0; i < kSwatchCount; ++i) colours[static_cast<size_t>(i)] = kLaterParts[(start + i) % 9];
  return colours;
}

u32 FirstPartValue(s32 klass, int index) {
  if (!ChoosesFirstPart(klass) || index < 1 || index > kSwatchCount) return 0;
  return kFirstPartValues[index - 1];
}

}  // namespace creation
