/*
 * Shows up to four magic ids on elements 771-774, keeping no list of its own: the magic each
 * element shows is the only state. AddMagic finds a duplicate and the first free slot in one pass;
 * RemoveMagic clears every match.
 */
#include "MagicSlotPanel.h"

#include "Dwarf_T.h"
#include "MagicElement.h"

bool MagicSlotPanel::Create(void* desc) {
  const auto* record = static_cast<const _MagicSlotPanelDesc*>(desc);
  if (record == nullptr) return ItfPanel::Create(nullptr);
  m_pMagicDesc = record->pMagicDesc;
  return ItfPanel::Create(record->pInterface);
}

void MagicSlotPanel::Reset() {
  for (u32 i = 0; i < kSlots; ++i) magic_element::Clear(Deco(kFirstSlot + i));
}

void MagicSlotPanel::AddMagic(u32 id) {
  if (id == 0) return;
  Dwarf_T* free = nullptr;
  for (u32 i = 0; i < kSlots; ++i) {
    Dwarf_T* slot = Deco(kFirstSlot + i);
    if (slot == nullptr) continue;
    // A slot already showing the id stops the add, even when a free slot came before it.
    if (slot->Get_Magic() == id) return;
    if (free == nullptr && slot->Get_Magic() == 0) free = slot;
  }
  // With no free slot (free stays null) or an unknown magic, Show returns false and the slot's
  // event and text are left alone.
  if (!magic_element::Show(free, id, 0, m_pMagicDesc)) return;
  free->Set_Event(DecoState::kOn);
  free->Set_Text("");
}

void MagicSlotPanel::RemoveMagic(u32 id) {
  if (id == 0) return;
  for (u32 i = 0; i < kSlots; ++i) {
    Dwarf_T* slot = Deco(kFirstSlot + i);
    // Every matching slot is cleared, not only the first.
    if (slot != nullptr && slot->Get_Magic() == id) slot->Clr_Magic();
  }
}
