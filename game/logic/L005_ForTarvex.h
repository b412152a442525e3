#pragma once
// The offline start: no server, character 0, and play at once. Only the
// login module brings the shared game data, so play started from here does
// not come up (the frame reports the module failure and the program ends).
#include "Logic.h"
#include "net/DefaultProtocolHandler.h"

class L005_ForTarvex : public Logic {
 public:
  static constexpr u16 kPlayLogic = 3;

  const char* GetStubPath() override { return "/Logics/L005_ForTarvex"; }
  bool Create(void* param) override;
  // Answers false at once: the frame switches to play on the first frame.
  bool Update(float, void*) override { return false; }
  void Render(float) override {}
  void Destroy() override;
  void Reset() override {}

 private:
  DefaultProtocolHandler m_Handler;
  bool m_bHandlerInstalled = false;
};
