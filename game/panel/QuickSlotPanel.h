#pragma once
// The quick slots: three item slots (811-813) that count how many pieces of
// their item the bag holds, and six magic slots (911-916) whose magics are
// kept per character in the quick-slot file "<character id>.dat" in the
// game's base directory.
#include <array>
#include <memory>
#include <string>

#include "ItfPanel.h"

class EntItem;
class PsrIni;

class QuickSlotPanel : public ItfPanel {
 public:
  static constexpr u32 kFirstItemSlot = 811;
  static constexpr u32 kItemSlots = 3;
  static constexpr u32 kFirstMagicSlot = 911;
  static constexpr u32 kMagicSlots = 6;
  // The bag's item slots whose stacks an item slot counts.
  static constexpr u32 kFirstBagSlot = 2111;
  static constexpr u32 kLastBagSlot = 2126;

  QuickSlotPanel();
  ~QuickSlotPanel() override;

  // Create takes the Interface itself (the base's Create).
  // Empties the item slots and frees their items.
  void Destroy() override;

  // Elements 811-813: the panel owns `item` from now on and shows it, with
  // the pieces of its kind and number in the bag slots plus one as its
  // count; null empties the slot. For any other element the item is freed
  // here and nothing changes.
  void SetItemSlot(u32 element, std::unique_ptr<EntItem> item);
  // A piece of that item kind and number came into the bag or left it: each
  // item slot showing it counts one more or one less; a slot counting down
  // to 0 is emptied.
  void OnItemAdded(u16 kind, u16 number);
  void OnItemRemoved(u16 kind, u16 number);
  // Elements 911-916: stores the magic and its level and shows it with the
  // magic table; id 0 empties the slot. Other elements change nothing.
  void SetMagicSlot(u32 element, u32 id, PsrIni* table, u8 level);
  // The magic of a slot 911-916; 0 for an empty slot and any other element.
  u32 GetMagicSlot(u32 element) const;
  u8 GetMagicLevel(u32 element) const;
  // The item and the count of a slot 811-813; null and 0 for others.
  EntItem* GetItemSlot(u32 element) const;
  u32 GetItemCount(u32 element) const;

  // Writes the character's quick-slot file (written aside and renamed over
  // the old one, so a failed write keeps the old file). False when it could
  // not be written.
  bool Save(EntChar* character);
  // Reads the character's quick-slot file after its magics are known: each
  // saved magic that the character knows returns to its slot with the
  // character's level of it. A missing, short or damaged file changes no
  // slot; false then.
  bool Load(PsrIni* table, EntChar* character);
  // "<id>.dat", the id as a signed decimal.
  static std::string FileName(u32 characterId);

 private:
  void EmptyItemSlot(u32 index);
  void ShowCount(u32 index) const;
  // The stacks of that kind and number in the bag slots.
  u32 CountInBag(u16 kind, u16 number) const;

  std::array<std::unique_ptr<EntItem>, kItemSlots> m_apItems;
  std::array<u32, kItemSlots> m_adwCounts{};
  std::array<u32, kMagicSlots> m_adwMagics{};
  std::array<u8, kMagicSlots> m_abyLevels{};
};
