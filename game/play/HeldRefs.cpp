/*
 * Turns live pointers into keys and resolves them against the owner on each use. A lookup returns
 * null for a list index past the array, an unset key or a place now holding an item of another
 * kind or number.
 */
#include "HeldRefs.h"

#include "EntItem.h"
#include "character/EntChar.h"
#include "play/PlayerList.h"

CharRef CharRef::Of(const EntChar* character) {
  CharRef ref;
  if (character == nullptr) return ref;
  ref.list = character->IsNpc() ? kNpcs : kPlayers;
  ref.id = character->GetID();
  return ref;
}

EntChar* CharRef::Find(const CharLists& lists) const {
  if (list >= lists.size()) return nullptr;
  return static_cast<EntChar*>(lists[list].Find(id));
}

BagItemRef BagItemRef::Of(const EntItem* item) {
  BagItemRef ref;
  if (item == nullptr) return ref;
  ref.bag = item->GetBagNumber();
  ref.place = item->GetSlotIndex();
  ref.kind = item->GetItemType();
  ref.number = item->GetItemID();
  ref.set = true;
  return ref;
}

EntItem* BagItemRef::Find(const CharEquip& bags) const {
  if (!set) return nullptr;
  EntItem* item = bags.FindItem(bag, place);
  // A different item in the same place counts as the old one being gone.
  if (item == nullptr || item->GetItemType() != kind || item->GetItemID() != number) return nullptr;
  return item;
}

EntItem* BagItemRef::Find(const EntChar* owner) const {
  return owner != nullptr ? Find(owner->GetEquip()) : nullptr;
}
