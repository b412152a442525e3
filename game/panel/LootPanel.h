#pragma once
// The panel of the loot window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

class LootPanel : public ItfPanel {
 public:

  // Used by the play logic; built with the panel.
  void Reset() override {}
};
