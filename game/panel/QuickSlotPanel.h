#pragma once
// The panel of the quick slots. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

class EntItem;

class QuickSlotPanel : public ItfPanel {
 public:
  // Writes the character's quick slots to its file; nothing yet.
  void Save(EntChar*) {}

  // Used by the play logic; built with the panel.
  void OnItemRemoved(u16, u16) {}
  // The magic id of quick slot 911 to 916; 0 for an empty slot.
  u32 GetMagicSlot(u32) const { return 0; }
  // The item of quick slot 811 to 813 (owned by the panel); null when empty.
  EntItem* GetItemSlot(u32) const { return nullptr; }
};
