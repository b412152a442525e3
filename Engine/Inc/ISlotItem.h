#pragma once
// What an item slot of the window layer shows of an item: its icon, its
// name, its price, its stack count and its rarity colour. The game's item
// object implements it; the slot keeps a pointer it does not own (except
// through Dwarf_T::Del_Item, which deletes the item).
#include "TolmTypes.h"

class RcTex;

class ISlotItem {
 public:
  virtual ~ISlotItem() = default;
  virtual RcTex* GetItfTex() = 0;  // interface icon texture, or null
  virtual float GetItfX() = 0;     // pixel origin of the icon in it
  virtual float GetItfY() = 0;
  virtual const char* GetDetailName() = 0;
  virtual u16 GetPrice() = 0;
  virtual bool IsDupItem() = 0;  // stacks
  virtual u8 GetDupNum() = 0;    // stack count
  virtual u32 GetRareColor() = 0;
};
