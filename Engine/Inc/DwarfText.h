#pragma once
// How the window layer draws its texts: one line, a line centred in a row,
// and a tooltip box of NUL-separated lines at a point. The engine's font
// server draws them; a test or a tool may install its own drawer instead.
#include "TolmTypes.h"

class IDwarfText {
 public:
  virtual bool Render(float x, float y, u32 colour, const char* text) = 0;
  virtual bool Render_Adjust(float x, float y, u32 colour, const char* text, u32 lineHeight) = 0;
  // block: lines each ended by a NUL, up to an empty line or 240 bytes.
  virtual bool Render_Multi(float x, float y, const char* block, u32 colour) = 0;

 protected:
  ~IDwarfText() = default;
};

namespace DwarfText {
// Not owned; null goes back to the engine's own drawer.
void Install(IDwarfText* drawer);
// The installed drawer, else the engine's font server (Font); never null.
IDwarfText& Get();
}  // namespace DwarfText
