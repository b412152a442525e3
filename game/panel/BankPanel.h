#pragma once
// The panel of the bank window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

class BankPanel : public ItfPanel {
 public:
};
