// The edit text model: code page 949 characters stay whole under typing,
// deleting, caret movement, limits and masking.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/edit_buffer.h"

namespace plat::app {
namespace {

using Typed = EditBuffer::Typed;

const std::string kGa = "\xB0\xA1";  // a double-byte character
const std::string kNa = "\xB3\xAA";

void TypeAll(EditBuffer& buffer, const std::string& bytes) {
  for (char c : bytes) buffer.TypeByte(static_cast<uint8_t>(c));
}

TEST(EditBufferTest, TypingFollowsTheLimitInBytes) {
  const struct {
    const char* name;
    size_t limit;
    std::string typed;
    std::string expected;
  } kCases[] = {
      {"ascii stops at the limit", 3, "abcd", "abc"},
      {"double-byte fits exactly", 4, kGa + kNa, kGa + kNa},
      {"double-byte refused with one byte left", 3, kGa + kNa, kGa},
      {"ascii still fits after a refused double-byte", 3, kGa + kNa + "z", kGa + "z"},
      {"default limit", 0, "hello", "hello"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EditBuffer buffer;
    buffer.SetLimit(c.limit);
    TypeAll(buffer, c.typed);
    EXPECT_EQ(buffer.Text(), c.expected);
    EXPECT_EQ(buffer.Caret(), c.expected.size());
  }
}

TEST(EditBufferTest, TypingAnswers) {
  EditBuffer buffer;
  buffer.SetLimit(2);
  EXPECT_EQ(buffer.TypeByte('a'), Typed::kChanged);
  EXPECT_EQ(buffer.TypeByte(0xB0), Typed::kPending);
  EXPECT_EQ(buffer.TypeByte(0xA1), Typed::kAtLimit);
  EXPECT_EQ(buffer.TypeByte(3), Typed::kIgnored);
  buffer.SetDigitsOnly(true);
  buffer.SetText("");
  EXPECT_EQ(buffer.TypeByte('x'), Typed::kNotDigit);
  EXPECT_EQ(buffer.TypeByte(0xB0), Typed::kPending);
  EXPECT_EQ(buffer.TypeByte(0xA1), Typed::kNotDigit);
  EXPECT_EQ(buffer.TypeByte('7'), Typed::kChanged);
  EXPECT_EQ(buffer.Text(), "7");
}

TEST(EditBufferTest, LeadByteWithoutTrailIsDropped) {
  EditBuffer buffer;
  buffer.TypeByte(0xB0);
  buffer.TypeByte('\t');  // not a trail byte, and a control byte
  buffer.TypeByte('a');
  EXPECT_EQ(buffer.Text(), "a");
  buffer.TypeByte(0xB0);
  buffer.TypeByte(' ');  // not a trail byte: stands on its own
  EXPECT_EQ(buffer.Text(), "a ");
}

TEST(EditBufferTest, BackspaceAndDeleteRemoveWholeCharacters) {
  EditBuffer buffer;
  TypeAll(buffer, "a" + kGa + "b" + kNa);
  EXPECT_EQ(buffer.TypeByte(8), Typed::kChanged);
  EXPECT_EQ(buffer.Text(), "a" + kGa + "b");
  buffer.MoveLeft(false);  // before "b"
  EXPECT_TRUE(buffer.Backspace());
  EXPECT_EQ(buffer.Text(), "ab");
  EXPECT_EQ(buffer.Caret(), 1u);
  buffer.SetText(kGa + kNa);
  buffer.MoveHome(false);
  EXPECT_TRUE(buffer.Delete());
  EXPECT_EQ(buffer.Text(), kNa);
  buffer.MoveEnd(false);
  EXPECT_FALSE(buffer.Delete());
  buffer.MoveHome(false);
  EXPECT_FALSE(buffer.Backspace());
}

TEST(EditBufferTest, CaretNeverLandsInsideACharacter) {
  EditBuffer buffer;
  buffer.SetText(kGa + "x" + kNa);
  buffer.MoveTo(1, false);  // the trail byte of the first character
  EXPECT_EQ(buffer.Caret(), 0u);
  buffer.MoveRight(false);
  EXPECT_EQ(buffer.Caret(), 2u);
  buffer.MoveRight(false);
  buffer.MoveRight(false);
  EXPECT_EQ(buffer.Caret(), 5u);
  buffer.MoveLeft(false);
  EXPECT_EQ(buffer.Caret(), 3u);
  buffer.SetSelection(4, 1);
  EXPECT_EQ(buffer.SelectionStart(), 0u);
  EXPECT_EQ(buffer.SelectionEnd(), 3u);
}

TEST(EditBufferTest, TypingReplacesTheSelectionWithinTheLimit) {
  EditBuffer buffer;
  buffer.SetLimit(4);
  buffer.SetText("abcd");
  buffer.SetSelection(1, 3);
  TypeAll(buffer, kGa);
  EXPECT_EQ(buffer.Text(), "a" + kGa + "d");
  buffer.SelectAll();
  EXPECT_EQ(buffer.TypeByte(8), Typed::kChanged);
  EXPECT_EQ(buffer.Text(), "");
}

TEST(EditBufferTest, ShiftSelectsAndPlainMovesCollapse) {
  EditBuffer buffer;
  buffer.SetText("abc");
  buffer.MoveLeft(true);
  buffer.MoveLeft(true);
  EXPECT_EQ(buffer.SelectionStart(), 1u);
  EXPECT_EQ(buffer.SelectionEnd(), 3u);
  buffer.MoveRight(false);
  EXPECT_FALSE(buffer.HasSelection());
  EXPECT_EQ(buffer.Caret(), 3u);
}

TEST(EditBufferTest, MaskShowsOneSymbolPerCharacter) {
  EditBuffer buffer;
  buffer.SetText("a" + kGa + "1");
  EXPECT_EQ(buffer.Masked('*'), "***");
  EXPECT_EQ(buffer.CharIndex(3), 2u);
  EXPECT_EQ(buffer.PositionOfChar(2), 3u);
}

TEST(EditBufferTest, SetTextIsNotLimitedButTypingAfterIs) {
  EditBuffer buffer;
  buffer.SetLimit(2);
  buffer.SetText("abcdef");
  EXPECT_EQ(buffer.Text(), "abcdef");
  EXPECT_EQ(buffer.TypeByte('g'), Typed::kAtLimit);
  EXPECT_EQ(buffer.TypeByte(8), Typed::kChanged);
  EXPECT_EQ(buffer.Text(), "abcde");
}

}  // namespace
}  // namespace plat::app
