#pragma once
// The panel of the bank window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include <memory>

#include "EntItem.h"
#include "ItfPanel.h"

class BankPanel : public ItfPanel {
 public:
  // Used by the play logic; built with the panel.
  void ShowPage(u32) {}
  // Refused: `item` still holds it.
  EntItem* SetItem(std::unique_ptr<EntItem>&, u32) { return nullptr; }
  [[nodiscard]] std::unique_ptr<EntItem> ClearItem(u32) { return nullptr; }
  EntItem* GetItem(u32) const { return nullptr; }
  u32 GetPage() const { return 0; }
  u32 GetMoney() const { return 0; }
  bool IsListRequested() const { return false; }
  void SetListRequested(bool) {}
};
