#pragma once
// Server 5: error reports passed to the debugger output.
#include "SvrBase.h"

class SvrTrace : public SvrBase {
 public:
  static SvrTrace* GetInst();

  SvrTrace();
  ~SvrTrace() override;

  bool Create(void* param) override;
  void Destroy() override;
  void MsgOut(const char* text) override;
};
