#pragma once
// Server 4: error reports shown in a modal message box.
#include "SvrBase.h"

class SvrWinOut : public SvrBase {
 public:
  static SvrWinOut* GetInst();

  SvrWinOut();
  ~SvrWinOut() override;

  bool Create(void* param) override;
  void Destroy() override;
  // A box captioned "Varnoth" with one OK button; returns when it is closed.
  void MsgOut(const char* text) override;
};
