#pragma once
// The script and frame-rate test module: grey screen, camera steered from
// the keyboard, the test script read at start.
#include "DevFPS.h"
#include "Logic.h"

class L004_Misc : public Logic {
 public:
  static constexpr unsigned kClearColour = 0xFF7F7F7F;
  static constexpr const char* kTestScript = "/Rc/Script/Test.scr";

  const char* GetStubPath() override { return "/Logics/L004_Misc"; }
  bool Create(void* param) override;
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;

 private:
  DevFPS m_FPS;
};
