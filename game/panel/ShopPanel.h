#pragma once
// The panel of the shop window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

class ShopPanel : public ItfPanel {
 public:
  // desc: a _PanelDesc.
  bool Create(void* desc) override {
    return ItfPanel::Create(desc != nullptr ? static_cast<_PanelDesc*>(desc)->pInterface : nullptr);
  }

  // Used by the play logic; built with the panel.
  void ClearColours() {}
};
