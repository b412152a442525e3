#pragma once
// The panel of the loot window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

class LootPanel : public ItfPanel {
 public:

  // Used by the play logic; built with the panel.
  // The key of the NPC whose loot window is open (0 for none).
  u32 GetNpcKey() const { return m_dwNpcKey; }
  void SetNpcKey(u32 key) { m_dwNpcKey = key; }

 private:
  u32 m_dwNpcKey = 0;
};
