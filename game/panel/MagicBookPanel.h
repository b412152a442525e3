#pragma once
// The panel of the magic book. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

class MagicDic;
class PsrIni;
struct _MagicBookPanelDesc {
  Interface* pInterface = nullptr;
  PsrIni* pMagicDesc = nullptr;
  MagicDic* pMagicDic = nullptr;
};

class MagicBookPanel : public ItfPanel {
 public:
  // desc: a _MagicBookPanelDesc.
  bool Create(void* desc) override {
    return ItfPanel::Create(desc != nullptr ? static_cast<_MagicBookPanelDesc*>(desc)->pInterface : nullptr);
  }

  // Used by the play logic; built with the panel.
  void SetElement(EntChar*, u32) {}
  void SetCircle(EntChar*, u32) {}
  void SelectMagicAt(EntChar*, u32) {}
};
