#pragma once
// The panel of the shop window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "BagPanel.h"
#include "ItfPanel.h"

class EntItem;

class ShopPanel : public ItfPanel {
 public:
  // desc: a _PanelDesc.
  bool Create(void* desc) override {
    return ItfPanel::Create(desc != nullptr ? static_cast<_PanelDesc*>(desc)->pInterface : nullptr);
  }

  // Used by the play logic; built with the panel.
  void Select(u32) const {}
  void Buy() {}
  void Sell() {}
  void Clear() {}
  EntItem* GetItem(u32) const { return nullptr; }
  u32 GetShopId() const { return 0; }
  bool IsReady() const { return true; }
  void SetReady(bool) {}
  void ClearColours() const {}
  // The shop's copy of the inventory.
  BagPanel& GetBag() { return m_Bag; }

 private:
  BagPanel m_Bag;
};
