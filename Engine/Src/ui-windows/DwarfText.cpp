/*
 * Chooses the text drawer for the window elements. A drawer passed to Install takes over, and Get
 * falls back to a forwarder to the engine font until then, or after Install(nullptr).
 */
#include "DwarfText.h"

#include "Font.h"

namespace {

// The engine's text server; it draws nothing while it has no font.
class FontText final : public IDwarfText {
 public:
  bool Render(float x, float y, u32 colour, const char* text) override {
    return Font::GetInst()->Render(x, y, colour, text);
  }
  bool Render_Adjust(float x, float y, u32 colour, const char* text, u32 lineHeight) override {
    return Font::GetInst()->Render_Adjust(x, y, colour, text, lineHeight);
  }
  bool Render_Multi(float x, float y, const char* block, u32 colour) override {
    return Font::GetInst()->Render_Multi(x, y, block, colour);
  }
};

FontText g_FontText;
IDwarfText* g_pInstalled = nullptr;

}  // namespace

namespace DwarfText {

// The pointer is only stored, not owned, so the drawer must outlive its installation.
void Install(IDwarfText* drawer) { g_pInstalled = drawer; }

IDwarfText& Get() { return g_pInstalled != nullptr ? *g_pInstalled : g_FontText; }

}  // namespace DwarfText
