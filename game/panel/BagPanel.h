#pragma once
// The panel of the bag and the worn equipment. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

struct _BagPanelDesc {
  Interface* pInterface = nullptr;
  u32 dwFirstBagSlot = 2111, dwLastBagSlot = 2126;
  u32 dwFirstEquipSlot = 2011, dwLastEquipSlot = 2019;
  u32 dwFirstBagTab = 2201, dwLastBagTab = 2204;
  u32 dwMoney = 2221;
};

class BagPanel : public ItfPanel {
 public:
  // desc: a _BagPanelDesc.
  bool Create(void* desc) override {
    return ItfPanel::Create(desc != nullptr ? static_cast<_BagPanelDesc*>(desc)->pInterface : nullptr);
  }
};
