/*
 * Finds the game item that an item slot element shows, by a checked downcast.
 */
#include "ItemSlots.h"

#include "Dwarf_T.h"
#include "EntItem.h"

namespace item_slots {

EntItem* ItemIn(const Dwarf_T* element) {
  return element != nullptr ? dynamic_cast<EntItem*>(element->Get_Item()) : nullptr;
}

}  // namespace item_slots
