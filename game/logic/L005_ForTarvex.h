#pragma once
// The offline start: no server, character 0, straight into play.
#include "Logic.h"
#include "net/DefaultProtocolHandler.h"

class L005_ForTarvex : public Logic {
 public:
  static constexpr u16 kPlayLogic = 3;

  const char* GetStubPath() override { return "/Logics/L005_ForTarvex"; }
  bool Create(void* param) override;
  // False at once: the frame moves on to play on the first frame.
  bool Update(float elapsed, void* param) override;
  void Render(float) override {}
  void Destroy() override;
  void Reset() override {}

 private:
  DefaultProtocolHandler m_Handler;
  bool m_bHandlerInstalled = false;
};
