#pragma once
// References kept past the current call.
//
// Only the owner of a character, item or entity keeps a pointer to it from
// one call to the next: the character lists their characters (the player
// list also names the own character among them), a bag its items, the
// bank, loot, shop, exchange and quick-slot panels the items they hold, the
// cursor the item it carries, the land its objects (with the quadtree and
// the clip list as its indexes, refilled each clip and emptied before the
// land changes).
// Every other holder (a logic, a panel, a marker, a queue, a pending change)
// keeps what identifies the thing in its owner and looks it up there each
// time it is used: a character by its list and id (CharRef), an item of the
// own bags by its bag, place, kind and number (BagItemRef), a panel's item by
// the panel's index, a ground item by its map id. A lookup that finds
// nothing, or something else in that place, means the thing is gone.
//
// The own character is the play logic's: it makes it, the player list holds
// it and deletes it only when the play logic empties the list (the list
// refuses to remove it alone), so the play logic's pointer to it and the NPC
// list's copy stay good without a lookup. A window element that shows an
// item keeps a SlotItemRef (ISlotItem.h), which the item's deletion empties:
// its lookup is asking whether the item still lives, so an owner deletes a
// shown item without telling the element, which then shows an empty slot
// and answers no item.
#include <array>

#include "TolmTypes.h"

class CharEquip;
class EntChar;
class EntItem;
class PlayerList;

// The play logic's character lists: 0 the players, 1 the NPCs.
using CharLists = std::array<PlayerList, 2>;

struct CharRef {
  static constexpr u8 kPlayers = 0;
  static constexpr u8 kNpcs = 1;
  static constexpr u8 kNone = 0xFF;

  u8 list = kNone;
  u32 id = 0;

  // The list a character of its type lives in, and its id; unset for null.
  static CharRef Of(const EntChar* character);
  bool IsSet() const { return list != kNone; }
  bool operator==(const CharRef& other) const { return list == other.list && id == other.id; }
  // The character in its list (live or not), or null when it is gone.
  EntChar* Find(const CharLists& lists) const;
};

struct BagItemRef {
  u8 bag = 0;
  u32 place = 0;
  u16 kind = 0;
  u16 number = 0;
  bool set = false;

  // The item's bag and place as it records them; unset for null.
  static BagItemRef Of(const EntItem* item);
  bool IsSet() const { return set; }
  // The item at that place of the bags when it is still of that kind and
  // number, else null.
  EntItem* Find(const CharEquip& bags) const;
  // The same lookup through the character; null without one.
  EntItem* Find(const EntChar* owner) const;
};
