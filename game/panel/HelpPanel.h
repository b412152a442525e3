#pragma once
// The panel of the help window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

struct _HelpPanelDesc {
  Interface* pInterface = nullptr;
  const char* szLocale = "Dialog";
};

class HelpPanel : public ItfPanel {
 public:
  // desc: a _HelpPanelDesc.
  bool Create(void* desc) override {
    return ItfPanel::Create(desc != nullptr ? static_cast<_HelpPanelDesc*>(desc)->pInterface : nullptr);
  }
};
