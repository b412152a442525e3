#pragma once
// The loot of a dead NPC: twelve places shown in elements 711-722. The
// panel owns the items until the player picks one up.
#include <array>
#include <memory>

#include "ItfPanel.h"

class EntItem;

class LootPanel : public ItfPanel {
 public:
  static constexpr u32 kFirstElement = 711;
  static constexpr u32 kSlots = 12;
  static constexpr u16 kTypeMoney = 14;

  LootPanel();
  ~LootPanel() override;

  // desc: the Interface.
  bool Create(void* desc) override;
  // Frees every loot item and empties the elements.
  void Reset() override;

  // Takes the item into place `index` and shows it (the item learns its
  // place as its slot index). An index of 12 or more refuses: the item is
  // handed back (null answered, `item` still holds it), and so is an item
  // for a place that already holds one.
  EntItem* SetItem(u32 index, std::unique_ptr<EntItem>& item);
  // Empties the place whose item has the same kind and number, and hands
  // that item to the caller (null when none matches).
  [[nodiscard]] std::unique_ptr<EntItem> RemoveItem(const EntItem* item);
  Dwarf_T* FindElement(u16 kind, u16 number) const;
  EntItem* FindItemAt(u32 position) const;
  // Money (kind 14) matches whatever its number.
  EntItem* FindItem(u16 kind, u16 number) const;
  void ClearColours() const;

  // The key of the NPC whose loot is shown.
  u32 GetNpcKey() const { return m_dwNpcKey; }
  void SetNpcKey(u32 key) { m_dwNpcKey = key; }

 private:
  int IndexOf(u16 kind, u16 number) const;

  std::array<std::unique_ptr<EntItem>, kSlots> m_Items;
  u32 m_dwNpcKey = 0;
};
