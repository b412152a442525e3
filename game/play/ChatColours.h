#pragma once
// The colours of chat window lines that several handler groups print.
#include "TolmTypes.h"

namespace chat_colour {

// Fights, an action refused, a journey about to start.
constexpr u32 kBattle = 0xFFA8F6D1;
// Notices, pick-ups, captures.
constexpr u32 kNotice = 0xFFB5D5FA;

}  // namespace chat_colour
