// Any bytes as a layout file: reading ends in a refusal or in windows read
// whole; what was read builds windows that save, and the builder's source of
// it builds the same bytes again; with the engine running, the windows draw
// (recording device) and take clicks where their elements stand.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <algorithm>

#include "ByteCursor.h"
#include "DwfSource.h"
#include "FuzzEngine.h"
#include "IInterface.h"
#include "Interface.h"
#include "Dwarf_W.h"

namespace {

std::vector<u8> Write(const Dwf::Layout& layout) {
  std::vector<u8> bytes;
  Tolm::ByteCursor out(bytes);
  if (!Dwf::WriteLayout(out, layout)) std::abort();
  return bytes;
}

Dwf::Layout Read(const std::vector<u8>& bytes) {
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  Dwf::Layout layout;
  if (Dwf::ReadLayout(in, &layout).status != Dwf::ReadStatus::kComplete) std::abort();
  return layout;
}

// Every click the windows report, taken and forgotten.
class IgnoringHost final : public IInterface {};

s32 Clamped(long long value) { return static_cast<s32>(std::clamp<long long>(value, INT32_MIN, INT32_MAX)); }

// Draws the layout, clicks the middle of each element, the corners of each
// window and a grid over the screen with both buttons, and draws again.
void DrawAndClick(const Dwf::Layout& layout, u8 editMode) {
  fuzz_engine::Start();
  IgnoringHost host;
  Interface ui;
  ui.Create(nullptr, &host, editMode);
  ui.FromLayout(layout);
  ui.Render();
  std::vector<plat::win::Point> points;
  for (size_t i = 0; i < ui.GetCount() && i < layout.windows.size(); ++i) {
    const Dwarf_W& window = *ui.GetWindow(i);
    const long long left = window.GetLeft(), top = window.GetTop();
    points.push_back({Clamped(left), Clamped(top)});
    points.push_back({Clamped(left + window.GetWidth() - 1), Clamped(top + window.GetHeight() - 1)});
    for (const Dwf::ElementRecord& e : layout.windows[i].elements) {
      points.push_back({Clamped(left + e.x + e.width / 2), Clamped(top + e.y + e.height / 2)});
    }
  }
  for (s32 y = 0; y < 600; y += 75) {
    for (s32 x = 0; x < 800; x += 100) points.push_back({x, y});
  }
  for (const plat::win::Point p : points) {
    ui.OnLButtonDown(0, p);
    ui.OnLButtonUp(0, p);
    ui.OnLButtonDblClk(0, p);
    ui.OnRButtonDown(0, p);
    ui.OnRButtonDblClk(0, p);
    ui.Render();
  }
  ui.Destroy();
  fuzz_engine::ForgetDrawing();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tolm::ByteCursor in(data, size);
  Dwf::Layout layout;
  const Dwf::ReadResult result = Dwf::ReadLayout(in, &layout);
  if (result.status == Dwf::ReadStatus::kBadHeader || result.status == Dwf::ReadStatus::kBadCount) {
    if (!layout.windows.empty()) std::abort();
    return 0;
  }
  if (layout.windows.size() > Dwf::kMaxWindows || layout.order.size() != layout.windows.size()) std::abort();

  // Written and read again, a layout stays what it was.
  const std::vector<u8> first = Write(layout);
  if (Write(Read(first)) != first) std::abort();

  // The windows it makes (no engine running: no textures, no drawing) save,
  // and what they save is stable.
  Interface ui;
  ui.Create(nullptr, nullptr, 0);
  ui.FromLayout(layout);
  for (size_t i = 0; i < ui.GetCount(); ++i) ui.GetWindow(i)->Update();
  const std::vector<u8> saved = Write(ui.ToLayout());
  Interface again;
  again.Create(nullptr, nullptr, 0);
  again.FromLayout(Read(saved));
  if (Write(again.ToLayout()) != saved) std::abort();

  // The builder's source builds the same bytes, unless a name fills its field
  // (the builder refuses those).
  Dwf::Layout parsed;
  std::string error;
  if (dwfsource::Parse(dwfsource::Print(layout), &parsed, &error) && Write(parsed) != first) std::abort();

  DrawAndClick(layout, static_cast<u8>(size & 1));
  return 0;
}
