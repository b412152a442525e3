#pragma once
// What the engine's console and chat box hand the game: one finished line at
// a time. The game's logic modules implement it.
#include "TolmTypes.h"

class IConsole {
 public:
  // code: 0 from the chat box, the registered code from Console::Parse.
  // line: code page 949, NUL-terminated, valid only during the call.
  virtual void OnCommand(u32 code, char* line) = 0;

 protected:
  ~IConsole() = default;
};
