#pragma once
// The panel of the bag and the worn equipment. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

class EntItem;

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

  // Used by the play logic; built with the panel.
  // The potion and the magic book whose use awaits the server's reply.
  EntItem* GetUsePending() const { return m_pUsePending; }
  void SetUsePending(EntItem* item) { m_pUsePending = item; }
  EntItem* GetBookPending() const { return m_pBookPending; }
  void SetBookPending(EntItem* item) { m_pBookPending = item; }

 private:
  EntItem* m_pUsePending = nullptr;
  EntItem* m_pBookPending = nullptr;
};
