#pragma once
// The panel of the quick slots. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

class QuickSlotPanel : public ItfPanel {
 public:
  // Writes the character's quick slots to its file; nothing yet.
  void Save(EntChar*) {}
};
