#pragma once
// The offline start: no server and character 0. With nothing to answer it,
// no character would ever enter the world and play would never draw a
// frame, so on its first frame it tells the person so and ends the program
// cleanly instead of switching to play.
#include "Logic.h"
#include "net/DefaultProtocolHandler.h"

class L005_ForTarvex : public Logic {
 public:
  static constexpr u16 kPlayLogic = 3;
  static constexpr const char* kNoWorldText =
      "The offline start has no server: no character can enter the world. The program ends.";

  const char* GetStubPath() override { return "/Logics/L005_ForTarvex"; }
  bool Create(void* param) override;
  // Shows kNoWorldText once and posts the quit with exit code 0; answers
  // true so that no logic follows.
  bool Update(float elapsed, void* param) override;
  void Render(float) override {}
  void Destroy() override;
  void Reset() override {}

 private:
  DefaultProtocolHandler m_Handler;
  bool m_bHandlerInstalled = false;
  bool m_bTold = false;
};
