#pragma once
// The inventory: the worn equipment, the carried bag being shown, the bag
// tabs where bags are worn, and the money. The shop keeps a second copy on
// its own elements (no equipment there).
//
// The panel owns no item: the character's bags own what it shows.
#include <array>

#include "ItfPanel.h"
#include "play/HeldRefs.h"

class EntItem;

struct _BagPanelDesc {
  Interface* pInterface = nullptr;
  // An id of 0 marks a part the copy does not have.
  u32 dwFirstBagSlot = 2111, dwLastBagSlot = 2126;
  u32 dwFirstEquipSlot = 2011, dwLastEquipSlot = 2019;
  u32 dwFirstBagTab = 2201, dwLastBagTab = 2204;
  u32 dwMoney = 2221;
};

class BagPanel : public ItfPanel {
 public:
  static constexpr u32 kBagSlots = 16;
  static constexpr u32 kEquipSlots = 9;
  // One flag for each equipment index a kind can name (EquipSlotOfKind answers 0 to 8; 9 is "none").
  static constexpr u32 kEquipTargets = 10;
  static constexpr u8 kEquipBag = 0;
  static constexpr u16 kTypeBag = 12;
  using EquipFlags = std::array<bool, kEquipTargets>;

  // desc: a _BagPanelDesc.
  bool Create(void* desc) override;
  // Empties the equipment and bag slots and forgets the pending use.
  void Reset() override;

  // Shows bag `bag` of the character (0: the equipment); a carried bag
  // becomes the current bag.
  void ShowBag(u32 bag, EntChar* character);
  bool HasBag(u32 bag) const;
  // Shows the item in its element (null: not shown here); RemoveItem
  // empties that same element when it shows this item.
  Dwarf_T* PlaceItem(EntItem* item);
  Dwarf_T* RemoveItem(EntItem* item);
  // Index 0-15 of the first existing empty bag slot; 16 when none.
  u32 FirstFreeSlot() const;
  void SetMoney(u32 n);
  u32 GetMoney() const { return m_dwMoney; }
  u32 GetCurBag() const { return m_dwCurBag; }
  void ClearEquipColours();
  // Where the item may be worn: one flag for each equipment index.
  EquipFlags EquipTargets(EntItem* item, EntChar* character) const;

  // Used by the play logic: the item whose use request awaits its reply,
  // and the magic book being used, kept by their place in the own bags
  // (null forgets them).
  const BagItemRef& GetUsePending() const { return m_pUsePending; }
  void SetUsePending(const EntItem* item) { m_pUsePending = BagItemRef::Of(item); }
  const BagItemRef& GetBookPending() const { return m_pBookPending; }
  void SetBookPending(const EntItem* item) { m_pBookPending = BagItemRef::Of(item); }

  const _BagPanelDesc& GetIds() const { return m_Ids; }

 private:
  // The element an item of the panel belongs in, whatever it shows now.
  u32 ElementOf(const EntItem* item) const;
  u32 BagTab(u32 bag) const;
  void ClearRange(u32 first, u32 last) const;

  _BagPanelDesc m_Ids;
  u32 m_dwCurBag = 1;
  u32 m_dwMoney = 0;
  BagItemRef m_pUsePending;
  BagItemRef m_pBookPending;
};
