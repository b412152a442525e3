// The edit text model: code page 949 characters stay whole under typing,
// deleting, caret movement, limits and masking.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/edit_buffer.h"

namespace plat::app {
namespace {

using Typed = EditBuffer::Typed;

const std::string kGa = "\xB0\xA1";  // a double-byte character
// A second double-byte character, so the cases can tell the order and number of characters apart.
const std::string kNa = "\xB3\xAA";

void TypeAll(EditBuffer& buffer, const std::string& bytes) {
  // Each byte goes in on its own, as typing delivers it; the cast keeps bytes above 0x7F from
  // turning negative.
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
    // Typing leaves the caret at the end, and its position is counted in bytes.
    EXPECT_EQ(buffer.Caret(), c.expected.size());
  }
}

TEST(EditBufferTest, TypingAnswers) {
  EditBuffer buffer;
  // Trace for limit 2: a takes 1 byte, and 0xB0 waits for its trail. With 0xA1 the character would
  // bring the text to 3 bytes, so it is refused. Byte 3 is a control byte and is ignored.
  buffer.SetLimit(2);
  EXPECT_EQ(buffer.TypeByte('a'), Typed::kChanged);
  EXPECT_EQ(buffer.TypeByte(0xB0), Typed::kPending);
  EXPECT_EQ(buffer.TypeByte(0xA1), Typed::kAtLimit);
  EXPECT_EQ(buffer.TypeByte(3), Typed::kIgnored);
  buffer.SetDigitsOnly(true);
  // Emptied so the earlier limit does not interfere with the digit checks; a double-byte character
  // is refused as not a digit only once its trail byte arrives.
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
  // The tab drops the waiting lead byte and, being a control byte, is not added either.
  buffer.TypeByte('\t');  // not a trail byte, and a control byte
  buffer.TypeByte('a');
  EXPECT_EQ(buffer.Text(), "a");
  buffer.TypeByte(0xB0);
  // A space is not a trail byte, so the lead byte is dropped and the space is kept.
  buffer.TypeByte(' ');  // not a trail byte: stands on its own
  EXPECT_EQ(buffer.Text(), "a ");
}

TEST(EditBufferTest, BackspaceAndDeleteRemoveWholeCharacters) {
  EditBuffer buffer;
  TypeAll(buffer, "a" + kGa + "b" + kNa);
  // Byte 8 is Backspace and removes both bytes of kNa together.
  EXPECT_EQ(buffer.TypeByte(8), Typed::kChanged);
  EXPECT_EQ(buffer.Text(), "a" + kGa + "b");
  buffer.MoveLeft(false);  // before "b"
  EXPECT_TRUE(buffer.Backspace());
  EXPECT_EQ(buffer.Text(), "ab");
  // Removing kGa before b leaves the caret at byte 1, between a and b.
  EXPECT_EQ(buffer.Caret(), 1u);
  buffer.SetText(kGa + kNa);
  buffer.MoveHome(false);
  EXPECT_TRUE(buffer.Delete());
  EXPECT_EQ(buffer.Text(), kNa);
  buffer.MoveEnd(false);
  // Delete at the end and Backspace at the start have nothing to remove and answer false.
  EXPECT_FALSE(buffer.Delete());
  buffer.MoveHome(false);
  EXPECT_FALSE(buffer.Backspace());
}

TEST(EditBufferTest, CaretNeverLandsInsideACharacter) {
  EditBuffer buffer;
  buffer.SetText(kGa + "x" + kNa);
  // The bytes are kGa at 0 and 1, x at 2, and kNa at 3 and 4, for a length of 5; position 1 snaps
  // back to 0.
  buffer.MoveTo(1, false);  // the trail byte of the first character
  EXPECT_EQ(buffer.Caret(), 0u);
  buffer.MoveRight(false);
  EXPECT_EQ(buffer.Caret(), 2u);
  buffer.MoveRight(false);
  buffer.MoveRight(false);
  // From 2, one step passes x to reach 3, and the next passes both bytes of kNa to reach 5.
  EXPECT_EQ(buffer.Caret(), 5u);
  buffer.MoveLeft(false);
  EXPECT_EQ(buffer.Caret(), 3u);
  // Anchor 4 and caret 1 both lie inside characters and snap back to 3 and 0; start and end are
  // then reported in order.
  buffer.SetSelection(4, 1);
  EXPECT_EQ(buffer.SelectionStart(), 0u);
  EXPECT_EQ(buffer.SelectionEnd(), 3u);
}

TEST(EditBufferTest, TypingReplacesTheSelectionWithinTheLimit) {
  EditBuffer buffer;
  buffer.SetLimit(4);
  buffer.SetText("abcd");
  buffer.SetSelection(1, 3);
  // Replacing the two bytes bc with the two bytes of kGa keeps the text at 4 bytes, within the
  // limit.
  TypeAll(buffer, kGa);
  EXPECT_EQ(buffer.Text(), "a" + kGa + "d");
  buffer.SelectAll();
  // Backspace with a selection removes just the selection.
  EXPECT_EQ(buffer.TypeByte(8), Typed::kChanged);
  EXPECT_EQ(buffer.Text(), "");
}

TEST(EditBufferTest, ShiftSelectsAndPlainMovesCollapse) {
  EditBuffer buffer;
  buffer.SetText("abc");
  // SetText leaves the caret at 3, so two shifted steps left make the selection run from 1 to 3.
  buffer.MoveLeft(true);
  buffer.MoveLeft(true);
  EXPECT_EQ(buffer.SelectionStart(), 1u);
  EXPECT_EQ(buffer.SelectionEnd(), 3u);
  // A plain move while a selection exists collapses it to its right end instead of stepping on.
  buffer.MoveRight(false);
  EXPECT_FALSE(buffer.HasSelection());
  EXPECT_EQ(buffer.Caret(), 3u);
}

TEST(EditBufferTest, MaskShowsOneSymbolPerCharacter) {
  EditBuffer buffer;
  buffer.SetText("a" + kGa + "1");
  EXPECT_EQ(buffer.Masked('*'), "***");
  // The text is 4 bytes and 3 characters; byte 3 starts the third character, index 2, and index 2
  // maps back to byte 3.
  EXPECT_EQ(buffer.CharIndex(3), 2u);
  EXPECT_EQ(buffer.PositionOfChar(2), 3u);
}

TEST(EditBufferTest, SetTextIsNotLimitedButTypingAfterIs) {
  EditBuffer buffer;
  buffer.SetLimit(2);
  // SetText takes all 6 bytes despite a limit of 2; only typing checks the limit.
  buffer.SetText("abcdef");
  EXPECT_EQ(buffer.Text(), "abcdef");
  EXPECT_EQ(buffer.TypeByte('g'), Typed::kAtLimit);
  // Deleting still works while the text is over the limit.
  EXPECT_EQ(buffer.TypeByte(8), Typed::kChanged);
  EXPECT_EQ(buffer.Text(), "abcde");
}

TEST(EditBufferTest, PastingTakesTheFirstLineOfWholeCharactersWithinTheLimit) {
  const struct {
    const char* name;
    std::string text;  // before, the caret at its end
    size_t select_from;  // the anchor; == text.size(): no selection
    size_t limit;
    bool digits_only;
    std::string pasted;
    Typed result;
    std::string expected;
  } kCases[] = {
      {"at the caret", "ab", 2, 0, false, "cd", Typed::kChanged, "abcd"},
      {"over the selection", "abcd", 1, 0, false, kGa, Typed::kChanged, "a" + kGa},
      {"up to the first line break", "", 0, 0, false, "one\r\ntwo", Typed::kChanged, "one"},
      {"without control bytes", "", 0, 0, false, "a\tb\x7F" "c", Typed::kChanged, "abc"},
      {"double-byte characters kept", "", 0, 0, false, kGa + "x" + kNa, Typed::kChanged, kGa + "x" + kNa},
      {"a lead byte without its trail dropped", "", 0, 0, false, "x\xB0", Typed::kChanged, "x"},
      {"cut to whole characters at the limit", "abc", 3, 6, false, kGa + kNa, Typed::kChanged, "abc" + kGa},
      {"nothing fits", "abc", 3, 3, false, "d", Typed::kAtLimit, "abc"},
      {"digits into a digits-only edit", "1", 1, 0, true, "23", Typed::kChanged, "123"},
      {"anything else refused whole", "1", 1, 0, true, "2a", Typed::kNotDigit, "1"},
      {"an empty clipboard changes nothing", "ab", 2, 0, false, "", Typed::kIgnored, "ab"},
  };
  // Trace of the limit case: abc uses 3 of 6 bytes and kGa fits in the next 2, but kNa would need
  // 2 bytes with only 1 left, so it is cut. A digits-only edit refuses 2a whole rather than taking
  // the 2.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EditBuffer buffer;
    buffer.SetLimit(c.limit);
    buffer.SetDigitsOnly(c.digits_only);
    buffer.SetText(c.text);
    // select_from is the anchor and the end of the text is the caret, so a select_from equal to
    // the size gives an empty selection.
    buffer.SetSelection(c.select_from, c.text.size());
    EXPECT_EQ(buffer.Paste(c.pasted), c.result);
    EXPECT_EQ(buffer.Text(), c.expected);
  }
}

TEST(EditBufferTest, TheSelectedTextIsWhatCopyTakesAndCutRemoves) {
  EditBuffer buffer;
  buffer.SetText("a" + kGa + "b");
  buffer.SetSelection(1, 3);
  // A selection from 1 to 3 covers exactly the two bytes of kGa.
  EXPECT_EQ(buffer.SelectedText(), kGa);
  EXPECT_TRUE(buffer.EraseSelected());
  EXPECT_EQ(buffer.Text(), "ab");
  EXPECT_EQ(buffer.SelectedText(), "");
  // With nothing selected, EraseSelected answers false and leaves the text unchanged.
  EXPECT_FALSE(buffer.EraseSelected());
}

}  // namespace
}  // namespace plat::app
