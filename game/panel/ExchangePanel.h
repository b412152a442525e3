#pragma once
// The panel of the exchange window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

class ExchangePanel : public ItfPanel {
 public:

  // Used by the play logic; built with the panel.
  void SetPickedId(u32) {}
};
