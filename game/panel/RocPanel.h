#pragma once
// The panel of the Roc window. It takes its place among the play logic's panels now
// and stays empty until its window is driven.
#include "ItfPanel.h"

class RocPanel : public ItfPanel {
 public:
};
