// app::EditBuffer: code page 949 text editing on whole characters.
#include "platform/app/edit_buffer.h"

#include <algorithm>

#include "platform/sys/text.h"

namespace plat::app {
namespace {

constexpr uint8_t kBackspace = 8;

// Bytes in these ranges are accepted as the second byte of a two-byte character. TypeByte and
// Paste keep a pair only when its second byte passes this test.
bool IsTrailByte(uint8_t byte) {
  return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) || (byte >= 0x81 && byte <= 0xFE);
}

}  // namespace

// A limit of zero means the default limit.
void EditBuffer::SetLimit(size_t bytes) { limit_ = bytes == 0 ? kDefaultLimit : bytes; }

void EditBuffer::SetText(std::string_view text) {
  text_ = std::string(text);
  // New text puts the caret at the end with no selection and drops any half-typed lead byte.
  caret_ = anchor_ = text_.size();
  pending_lead_ = -1;
}

// Rounds a byte position down to the start of the character that contains it. For "a" followed by
// a two-byte character, position 2 walks start 0 to 1, then the next boundary, 3, is past 2, so it
// returns 1. The cost is linear in the position.
size_t EditBuffer::Boundary(size_t position) const {
  position = std::min(position, text_.size());
  // Only a walk from the start can tell a trail byte from a lead byte.
  size_t start = 0;
  while (start < position) {
    const size_t next = start + sys::Cp949CharLength(text_, start);
    if (next > position) break;
    start = next;
  }
  return start;
}

size_t EditBuffer::PreviousBoundary(size_t position) const {
  return position == 0 ? 0 : Boundary(position - 1);
}

size_t EditBuffer::NextBoundary(size_t position) const {
  // Assumes the position is already on a character boundary.
  return position + sys::Cp949CharLength(text_, position);
}

void EditBuffer::SetSelection(size_t anchor, size_t caret) {
  // Both ends are snapped to boundaries, so a selection never splits a character.
  anchor_ = Boundary(anchor);
  caret_ = Boundary(caret);
  pending_lead_ = -1;
}

void EditBuffer::Place(size_t caret, bool extend) {
  caret_ = caret;
  if (!extend) anchor_ = caret;
  pending_lead_ = -1;
}

void EditBuffer::MoveLeft(bool extend) {
  // Without Shift, a selection collapses to its start.
  if (!extend && HasSelection()) return Place(SelectionStart(), false);
  Place(PreviousBoundary(caret_), extend);
}

void EditBuffer::MoveRight(bool extend) {
  if (!extend && HasSelection()) return Place(SelectionEnd(), false);
  Place(NextBoundary(caret_), extend);
}

void EditBuffer::MoveHome(bool extend) { Place(0, extend); }
void EditBuffer::MoveEnd(bool extend) { Place(text_.size(), extend); }
void EditBuffer::MoveTo(size_t position, bool extend) { Place(Boundary(position), extend); }

void EditBuffer::EraseSelection() {
  const size_t start = SelectionStart();
  text_.erase(start, SelectionEnd() - start);
  caret_ = anchor_ = start;
}

EditBuffer::Typed EditBuffer::Insert(std::string_view character) {
  // The limit counts bytes left after the selection is removed. With limit 10 and 10 bytes of text
  // of which 2 are selected, kept is 8, so a two-byte character fits and one more byte would not.
  // A character that does not fit is refused whole, never cut.
  const size_t kept = text_.size() - (SelectionEnd() - SelectionStart());
  if (kept + character.size() > limit_) return Typed::kAtLimit;
  EraseSelection();
  text_.insert(caret_, character);
  caret_ = anchor_ = caret_ + character.size();
  return Typed::kChanged;
}

EditBuffer::Typed EditBuffer::TypeByte(uint8_t byte) {
  // A lead byte waits in pending_lead_ for the next byte. A valid pair is inserted as one
  // character, and in digits-only mode a pair is refused.
  if (pending_lead_ >= 0) {
    const char pair[2] = {static_cast<char>(pending_lead_), static_cast<char>(byte)};
    pending_lead_ = -1;
    if (IsTrailByte(byte)) {
      if (digits_only_) return Typed::kNotDigit;
      return Insert(std::string_view(pair, 2));
    }
    // A lead byte without its trail is dropped; the byte stands on its own.
  }
  if (byte == kBackspace) return Backspace() ? Typed::kChanged : Typed::kIgnored;
  // Control bytes other than backspace are ignored.
  if (byte < 0x20 || byte == 0x7F) return Typed::kIgnored;
  if (sys::IsCp949LeadByte(byte)) {
    pending_lead_ = byte;
    return Typed::kPending;
  }
  if (digits_only_ && (byte < '0' || byte > '9')) return Typed::kNotDigit;
  const char single = static_cast<char>(byte);
  return Insert(std::string_view(&single, 1));
}

// Pasting stops at the first line break, drops lead bytes without a valid trail and drops control
// bytes. It then inserts as many whole characters as fit: with 3 bytes of room and "ab" followed
// by a two-byte character, only "ab" goes in.
EditBuffer::Typed EditBuffer::Paste(std::string_view cp949) {
  pending_lead_ = -1;
  std::string clean;
  for (size_t p = 0; p < cp949.size();) {
    const auto byte = static_cast<uint8_t>(cp949[p]);
    if (byte == '\r' || byte == '\n') break;
    const size_t length = sys::Cp949CharLength(cp949, p);
    const bool whole = length == 1 ? !sys::IsCp949LeadByte(byte) : IsTrailByte(static_cast<uint8_t>(cp949[p + 1]));
    if (!whole) {
      ++p;  // a lead byte without its trail: dropped, the next byte stands on its own
      continue;
    }
    if (length == 2 || (byte >= 0x20 && byte != 0x7F)) clean.append(cp949.substr(p, length));
    p += length;
  }
  // In digits-only mode, any non-digit rejects the whole paste.
  if (digits_only_ && !std::all_of(clean.begin(), clean.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return Typed::kNotDigit;
  }
  const size_t kept = text_.size() - (SelectionEnd() - SelectionStart());
  const size_t room = kept < limit_ ? limit_ - kept : 0;
  size_t fits = 0;
  while (fits < clean.size()) {
    const size_t next = fits + sys::Cp949CharLength(clean, fits);
    if (next > room) break;
    fits = next;
  }
  if (fits == 0 && !clean.empty()) return Typed::kAtLimit;
  // An empty paste over a selection still goes through Insert, which erases the selection.
  if (clean.empty() && !HasSelection()) return Typed::kIgnored;
  return Insert(std::string_view(clean).substr(0, fits));
}

bool EditBuffer::EraseSelected() {
  pending_lead_ = -1;
  if (!HasSelection()) return false;
  EraseSelection();
  return true;
}

bool EditBuffer::Backspace() {
  pending_lead_ = -1;
  if (HasSelection()) {
    EraseSelection();
    return true;
  }
  if (caret_ == 0) return false;
  // The character before the caret becomes a one-character selection, which is then erased, so the
  // deletion is always a whole character.
  anchor_ = PreviousBoundary(caret_);
  EraseSelection();
  return true;
}

bool EditBuffer::Delete() {
  pending_lead_ = -1;
  if (HasSelection()) {
    EraseSelection();
    return true;
  }
  if (caret_ >= text_.size()) return false;
  anchor_ = NextBoundary(caret_);
  EraseSelection();
  return true;
}

// Counts the characters before a byte position, so a two-byte character counts once. Masked uses
// this count, so each character shows as one mask.
size_t EditBuffer::CharIndex(size_t position) const {
  size_t index = 0;
  for (size_t p = 0; p < position && p < text_.size(); p = NextBoundary(p)) ++index;
  return index;
}

size_t EditBuffer::PositionOfChar(size_t index) const {
  size_t p = 0;
  // The walk stops at the end of the text, so an index past the last character gives the text
  // size.
  for (size_t i = 0; i < index && p < text_.size(); ++i) p = NextBoundary(p);
  return p;
}

std::string EditBuffer::Masked(char mask) const { return std::string(CharIndex(text_.size()), mask); }

}  // namespace plat::app
