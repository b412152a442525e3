#pragma once
// The empty module: a blue screen and nothing else.
#include "Logic.h"

class L000_Default : public Logic {
 public:
  static constexpr unsigned kClearColour = 0xFF0000FF;

  const char* GetStubPath() override { return "/Logics/L000_Default"; }
  bool Update(float elapsed, void* param) override;
  void Render(float elapsed) override;
  void Reset() override {}
};
