#pragma once
// Logic module 3 until the play module is part of the program: a screen
// that names the character entering the world and keeps the connection.
#include <string>

#include "Logic.h"
#include "net/DefaultProtocolHandler.h"

class L003_MapPlaceholder : public Logic {
 public:
  static constexpr u32 kClearColour = 0xFF203040;
  static constexpr u32 kTextColour = 0xFFFFFFFF;

  const char* GetStubPath() override { return "/Logics/L003_Map"; }
  bool Create(void* param) override;
  bool Update(float, void*) override { return true; }
  void Render(float elapsed) override;
  void Destroy() override;
  void Reset() override {}

  // "Entering the world as <name>" (or the character's id without a name).
  const std::string& GetCaption() const { return m_strCaption; }

 private:
  DefaultProtocolHandler m_Handler;
  bool m_bHandlerInstalled = false;
  std::string m_strCaption;
};
