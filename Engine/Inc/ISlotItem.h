#pragma once
// What an item slot of the window layer shows of an item: its icon, its
// name, its price, its stack count and its rarity colour. The game's item
// object implements it. A slot does not own what it shows (except through
// Dwarf_T::Del_Item, which deletes the item): it keeps a SlotItemRef, which
// the item's deletion empties, so the owner may delete a shown item without
// telling the slot.
#include <memory>

#include "TolmTypes.h"

class RcTex;

class ISlotItem {
 public:
  ISlotItem() = default;
  // A copy is another item with a life of its own.
  ISlotItem(const ISlotItem&) {}
  ISlotItem& operator=(const ISlotItem&) { return *this; }
  virtual ~ISlotItem() = default;
  virtual RcTex* GetItfTex() = 0;  // interface icon texture, or null
  virtual float GetItfX() = 0;     // pixel origin of the icon in it
  virtual float GetItfY() = 0;
  virtual const char* GetDetailName() = 0;
  virtual u16 GetPrice() = 0;
  virtual bool IsDupItem() = 0;  // stacks
  virtual u8 GetDupNum() = 0;    // stack count
  virtual u32 GetRareColor() = 0;

 private:
  friend class SlotItemRef;
  // Ends with the item; what a SlotItemRef watches.
  std::shared_ptr<const char> m_Life = std::make_shared<const char>('\0');
};

// A view's hold on an item it shows: the item while it lives, null once it
// has been deleted by whoever owned it.
class SlotItemRef {
 public:
  SlotItemRef() = default;
  explicit SlotItemRef(ISlotItem* item) : m_pItem(item) {
    if (item != nullptr) m_Life = item->m_Life;
  }
  ISlotItem* Get() const { return m_Life.expired() ? nullptr : m_pItem; }

 private:
  ISlotItem* m_pItem = nullptr;  // read only while m_Life lasts
  std::weak_ptr<const char> m_Life;
};
