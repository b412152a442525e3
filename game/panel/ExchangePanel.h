#pragma once
// The panel of the exchange window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

class ExchangePanel : public ItfPanel {
 public:

  // Used by the play logic; built with the panel.
  // The character the own one trades with (0 for none).
  void SetPartner(u32 id, const char*) { m_dwPartnerId = id; }
  u32 GetPartnerId() const { return m_dwPartnerId; }

 private:
  u32 m_dwPartnerId = 0;
};
