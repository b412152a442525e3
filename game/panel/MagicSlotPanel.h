#pragma once
// The panel of the magic slots. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

class PsrIni;
struct _MagicSlotPanelDesc {
  Interface* pInterface = nullptr;
  PsrIni* pMagicDesc = nullptr;
};

class MagicSlotPanel : public ItfPanel {
 public:
  // desc: a _MagicSlotPanelDesc.
  bool Create(void* desc) override {
    return ItfPanel::Create(desc != nullptr ? static_cast<_MagicSlotPanelDesc*>(desc)->pInterface : nullptr);
  }
};
