#pragma once
// The panel of the quick slots. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include <memory>

#include "EntItem.h"
#include "ItfPanel.h"

class PsrIni;

class QuickSlotPanel : public ItfPanel {
 public:
  // Writes the character's quick slots to its file; nothing yet.
  void Save(EntChar*) {}

  // Used by the play logic; built with the panel.
  void SetItemSlot(u32, std::unique_ptr<EntItem>) {}
  EntItem* GetItemSlot(u32) const { return nullptr; }
  void SetMagicSlot(u32, u32, PsrIni*, u8) {}
  u32 GetMagicSlot(u32) const { return 0; }
};
