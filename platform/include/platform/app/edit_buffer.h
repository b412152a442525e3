#pragma once
// The text of an edit control: code page 949 bytes with a caret and a
// selection that always sit on character boundaries, a byte limit, and typing
// that arrives one byte at a time (a double-byte character as its lead byte,
// then its trail byte).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat::app {

class PLATFORM_API EditBuffer {
 public:
  // An edit control without a limit of its own takes this many bytes.
  static constexpr size_t kDefaultLimit = 30000;

  enum class Typed {
    kChanged,  // the text changed
    kPending,  // a lead byte waits for its trail byte
    kAtLimit,  // the limit turned the character away
    kNotDigit,  // a digits-only buffer turned the character away
    kIgnored,  // a control byte with no meaning here
  };

  // Most bytes typing may leave in the text; 0 restores the default. Text that
  // is already longer stays as it is.
  void SetLimit(size_t bytes);
  size_t Limit() const { return limit_; }
  void SetDigitsOnly(bool digits_only) { digits_only_ = digits_only; }

  const std::string& Text() const { return text_; }
  // Replaces the whole text (not limited: only typing is); the caret goes to
  // the end.
  void SetText(std::string_view text);

  size_t Caret() const { return caret_; }
  size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }
  // From `anchor` to `caret`, each moved back onto a character boundary.
  void SetSelection(size_t anchor, size_t caret);
  void SelectAll() { SetSelection(0, text_.size()); }

  // One byte of a character message: printable bytes replace the selection
  // (or go in at the caret), backspace (8) removes the selection or the whole
  // character before the caret.
  Typed TypeByte(uint8_t byte);
  // Pasted text replaces the selection (or goes in at the caret): the first
  // line of it, without control bytes or broken characters, cut to whole
  // characters where the limit ends it. kNotDigit (nothing changes) when a
  // digits-only buffer gets anything but digits; kAtLimit when nothing fits.
  Typed Paste(std::string_view cp949);
  // The selected bytes ("" without a selection).
  std::string SelectedText() const { return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }
  // Removes the selection; false when there was none.
  bool EraseSelected();

  // Removes the selection or the whole character before/after the caret;
  // false when nothing was there.
  bool Backspace();
  bool Delete();

  // Caret movement by whole characters; `extend` keeps the anchor (Shift).
  void MoveLeft(bool extend);
  void MoveRight(bool extend);
  void MoveHome(bool extend);
  void MoveEnd(bool extend);
  void MoveTo(size_t position, bool extend);

  // One `mask` byte per character, as a password edit shows its text.
  std::string Masked(char mask) const;
  // The masked position of a text position, and back.
  size_t CharIndex(size_t position) const;
  size_t PositionOfChar(size_t index) const;

 private:
  size_t Boundary(size_t position) const;  // the character start at or before it
  size_t PreviousBoundary(size_t position) const;
  size_t NextBoundary(size_t position) const;
  Typed Insert(std::string_view character);
  void EraseSelection();
  void Place(size_t caret, bool extend);

  std::string text_;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  size_t limit_ = kDefaultLimit;
  bool digits_only_ = false;
  int pending_lead_ = -1;
};

}  // namespace plat::app
