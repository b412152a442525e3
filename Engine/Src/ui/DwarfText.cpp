#include "DwarfText.h"

namespace {

// Until the engine has a font to draw with, texts are not drawn.
class NoText final : public IDwarfText {
 public:
  bool Render(float, float, u32, const char*) override { return false; }
  bool Render_Adjust(float, float, u32, const char*, u32) override { return false; }
  bool Render_Multi(float, float, const char*, u32) override { return false; }
};

NoText g_NoText;
IDwarfText* g_pInstalled = nullptr;

}  // namespace

namespace DwarfText {

void Install(IDwarfText* drawer) { g_pInstalled = drawer; }

IDwarfText& Get() { return g_pInstalled != nullptr ? *g_pInstalled : g_NoText; }

}  // namespace DwarfText
