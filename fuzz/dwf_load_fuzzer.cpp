// Any bytes as a layout file: reading ends in a refusal or in windows read
// whole; what was read builds windows that save, and the builder's source of
// it builds the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ByteCursor.h"
#include "DwfSource.h"
#include "Interface.h"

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
  return 0;
}
