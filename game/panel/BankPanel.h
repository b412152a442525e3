#pragma once
// The panel of the bank window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include <memory>
#include <vector>

#include "EntItem.h"
#include "ItfPanel.h"

class BankPanel : public ItfPanel {
 public:
  // Used by the play logic; built with the panel.
  // The panel owns what it is given; until it is built it keeps the items
  // so that none is lost.
  void SetItem(EntItem* item, u32) { m_vKept.emplace_back(item); }

 private:
  std::vector<std::unique_ptr<EntItem>> m_vKept;
};
