#pragma once
// The panel of the exchange window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include <memory>

#include "EntItem.h"
#include "ItfPanel.h"

class ExchangePanel : public ItfPanel {
 public:

  // Used by the play logic; built with the panel.
  // Refused: `item` still holds it.
  EntItem* SetMyItem(u32, std::unique_ptr<EntItem>&) { return nullptr; }
  [[nodiscard]] std::unique_ptr<EntItem> RemoveMyItem(u32) { return nullptr; }
  EntItem* GetMyItem(u32) const { return nullptr; }
  bool IsOffered(u32) const { return false; }
  u32 GetPickedId() const { return 0; }
  u32 GetMyMoney() const { return 0; }
  // The character the own one trades with (0 for none).
  void SetPartner(u32 id, const char*) { m_dwPartnerId = id; }
  u32 GetPartnerId() const { return m_dwPartnerId; }

 private:
  u32 m_dwPartnerId = 0;
};
