// Typed bytes and edit keys in any order: the text never outgrows the limit,
// and the caret and the selection always sit on character boundaries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/edit_buffer.h"
#include "platform/sys/text.h"

namespace {

// Inputs longer than this are skipped, so each run stays short.
constexpr size_t kMaxInput = 4096;

// Steps from the start one character at a time using Cp949CharLength, and is true only when a step
// lands exactly on position.
bool OnBoundary(const std::string& text, size_t position) {
  size_t p = 0;
  while (p < position) p += plat::sys::Cp949CharLength(text, p);
  return p == position;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  plat::app::EditBuffer buffer;
  size_t allowed = buffer.Limit();
  for (size_t i = 0; i < size; ++i) {
    const uint8_t op = data[i];
    // The byte after the op is its argument, or 0 when the op is the last byte.
    const uint8_t arg = i + 1 < size ? data[i + 1] : 0;
    switch (op % 12) {
      case 0:
        buffer.SetLimit(arg);
        // The text may stay longer than a lowered limit, so the bound checked is the larger of the
        // two.
        allowed = std::max(buffer.Limit(), buffer.Text().size());
        ++i;
        break;
      case 1: buffer.Backspace(); break;
      case 2: buffer.Delete(); break;
      case 3: buffer.MoveLeft(arg & 1); break;
      case 4: buffer.MoveRight(arg & 1); break;
      case 5: buffer.MoveHome(arg & 1); break;
      case 6: buffer.MoveEnd(arg & 1); break;
      case 7:
        // The end comes from the op byte itself: op 19 with arg 35 gives SetSelection(3, 3).
        buffer.SetSelection(arg % 16, data[i] % 16);
        ++i;
        break;
      case 8: buffer.SetDigitsOnly(arg & 1); break;
      default:
        buffer.TypeByte(arg);
        ++i;
        break;
    }
    const std::string& text = buffer.Text();
    Check(text.size() <= allowed);
    Check(buffer.Caret() <= text.size() && OnBoundary(text, buffer.Caret()));
    Check(OnBoundary(text, buffer.SelectionStart()) && OnBoundary(text, buffer.SelectionEnd()));
    // The masked text has one mask character for each character that CharIndex counts up to the
    // end of the text.
    Check(buffer.Masked('*').size() == buffer.CharIndex(text.size()));
  }
  return 0;
}
