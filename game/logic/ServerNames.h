#pragma once
// The names of the engine servers the game's modules may need.
inline const char* ServerName(unsigned index) {
  switch (index) {
    case 10:
      return "Camera";
    case 11:
      return "Font";
    default:
      return "(unknown)";
  }
}
