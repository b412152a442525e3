// The byte cursor and the fixed-width readers and writers on it: exact
// little-endian bytes for every width, and refusal of anything that does not fit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ByteCursor.h"
#include "MMF.h"

namespace {

using Tolm::ByteCursor;
using Bytes = std::vector<u8>;

// One value of one width: its stored bytes, plus save and load closures bound to the typed MMF
// functions, so every width goes through the same tests.
struct WidthCase {
  std::string name;
  Bytes bytes;  // what the value looks like stored
  std::function<bool(ByteCursor&)> save;
  // Loads and answers whether the value read equals `value` (or 0 when `zero`).
  std::function<bool(ByteCursor&, bool* equal, bool zero)> load;
};

// Copies the value and the two function pointers into the closures, so each case stays usable
// after AllWidths returns.
template <class T>
WidthCase Case(std::string name, T value, Bytes bytes, bool (*save)(ByteCursor&, const T*),
               bool (*load)(ByteCursor&, T*)) {
  return WidthCase{
      std::move(name), std::move(bytes), [=](ByteCursor& c) { return save(c, &value); },
      [=](ByteCursor& c, bool* equal, bool zero) {
        T read = value;  // a refused load must overwrite it with 0
        bool ok = load(c, &read);
        *equal = zero ? read == T{} : read == value;
        return ok;
      }};
}

std::vector<WidthCase> AllWidths() {
  using namespace Tolm;
  // u64 and s64 are stored in four bytes, so their values here fit in 32 bits: 0xCAFEBABE, and -1
  // as four 0xFF bytes.
  return {
      Case<u8>("u8", 0xAB, {0xAB}, MMFSave_u8, MMFLoad_u8),
      Case<s8>("s8", -2, {0xFE}, MMFSave_s8, MMFLoad_s8),
      Case<bool>("bool", true, {0x01}, MMFSave_bool, MMFLoad_bool),
      Case<u16>("u16", 0x1234, {0x34, 0x12}, MMFSave_u16, MMFLoad_u16),
      Case<s16>("s16", -3, {0xFD, 0xFF}, MMFSave_s16, MMFLoad_s16),
      Case<u32>("u32", 0x12345678u, {0x78, 0x56, 0x34, 0x12}, MMFSave_u32, MMFLoad_u32),
      Case<s32>("s32", -5, {0xFB, 0xFF, 0xFF, 0xFF}, MMFSave_s32, MMFLoad_s32),
      Case<r32>("r32", 1.0f, {0x00, 0x00, 0x80, 0x3F}, MMFSave_r32, MMFLoad_r32),
      Case<u64>("u64", 0xCAFEBABEu, {0xBE, 0xBA, 0xFE, 0xCA}, MMFSave_u64, MMFLoad_u64),
      Case<s64>("s64", -1, {0xFF, 0xFF, 0xFF, 0xFF}, MMFSave_s64, MMFLoad_s64),
      Case<r64>("r64", -2.0, {0, 0, 0, 0, 0, 0, 0x00, 0xC0}, MMFSave_r64, MMFLoad_r64),
  };
}

TEST(ByteCursorWidths, EverySaveWritesLittleEndianAndTheLoadReadsItBack) {
  for (const WidthCase& c : AllWidths()) {
    SCOPED_TRACE(c.name);
    // A cursor made from an empty vector grows the vector as values are saved.
    Bytes stored;
    ByteCursor writer(stored);
    ASSERT_TRUE(c.save(writer));
    EXPECT_EQ(stored, c.bytes);
    EXPECT_EQ(writer.Position(), c.bytes.size());

    Bytes padded = stored;
    padded.push_back(0x99);  // the next value's byte stays unread
    ByteCursor reader(padded.data(), padded.size());
    bool equal = false;
    EXPECT_TRUE(c.load(reader, &equal, false));
    EXPECT_TRUE(equal);
    EXPECT_EQ(reader.Position(), c.bytes.size());
    EXPECT_FALSE(reader.Failed());
  }
}

TEST(ByteCursorWidths, LoadPastTheEndYieldsZeroAndDoesNotMove) {
  for (const WidthCase& c : AllWidths()) {
    SCOPED_TRACE(c.name);
    // Drops the last stored byte and puts one extra byte in front, which Skip consumes. For u16,
    // {0x34, 0x12} becomes {0x55, 0x34}, leaving one byte for a two-byte load; for u8, nothing is
    // left.
    Bytes short_by_one(c.bytes.begin(), c.bytes.end() - 1);
    short_by_one.insert(short_by_one.begin(), 0x55);  // a byte already read
    ByteCursor reader(short_by_one.data(), short_by_one.size());
    ASSERT_TRUE(reader.Skip(1));

    bool zero = false;
    EXPECT_FALSE(c.load(reader, &zero, true));
    EXPECT_TRUE(zero);
    // A refused load leaves the cursor where it was and marks it failed.
    EXPECT_EQ(reader.Position(), 1u);
    EXPECT_TRUE(reader.Failed());
  }
}

TEST(ByteCursorWidths, SaveBeyondAFixedSpanWritesNothing) {
  for (const WidthCase& c : AllWidths()) {
    SCOPED_TRACE(c.name);
    Bytes span(c.bytes.size(), 0xEE);  // one byte is used first, so the value misses by one
    // A writer over a fixed span cannot extend it, unlike the cursor made from a vector.
    ByteCursor writer = ByteCursor::Writer(span.data(), span.size());
    ASSERT_TRUE(writer.Skip(1));
    EXPECT_FALSE(c.save(writer));
    // The refused save must not write part of the value into the byte that was free.
    EXPECT_EQ(span, Bytes(span.size(), 0xEE));
    EXPECT_EQ(writer.Position(), 1u);
    EXPECT_TRUE(writer.Failed());
  }
}

TEST(ByteCursor, U64AndS64MoveFourBytes) {
  const Bytes bytes = {1, 0, 0, 0, 2, 0, 0, 0};
  ByteCursor reader(bytes.data(), bytes.size());
  u64 u = 0;
  s64 s = 0;
  EXPECT_TRUE(Tolm::MMFLoad_u64(reader, &u));
  EXPECT_EQ(reader.Position(), 4u);
  EXPECT_TRUE(Tolm::MMFLoad_s64(reader, &s));
  EXPECT_EQ(reader.Position(), 8u);
  EXPECT_EQ(u, 1u);
  EXPECT_EQ(s, 2);
}

TEST(ByteCursor, FailureIsStickyUntilCleared) {
  const Bytes bytes = {0x10, 0x20, 0x30};
  ByteCursor reader(bytes.data(), bytes.size());
  u32 big = 7;
  // Only three bytes for a four-byte read, so the load fails and zeroes its output.
  EXPECT_FALSE(Tolm::MMFLoad_u32(reader, &big));
  EXPECT_EQ(big, 0u);

  u8 small = 7;
  EXPECT_FALSE(Tolm::MMFLoad_u8(reader, &small));  // would fit, but the record is already broken
  EXPECT_EQ(small, 0);
  // Neither refusal moved the cursor.
  EXPECT_EQ(reader.Position(), 0u);

  // Loads keep failing until the failure is cleared; the cursor then reads from the position it
  // never left.
  reader.ClearFailure();
  EXPECT_TRUE(Tolm::MMFLoad_u8(reader, &small));
  EXPECT_EQ(small, 0x10);
  EXPECT_EQ(reader.Position(), 1u);
}

TEST(ByteCursor, ReadOnlyCursorRefusesWrites) {
  const Bytes bytes = {1, 2, 3, 4};
  // Made from a const pointer, this cursor can only read.
  ByteCursor reader(bytes.data(), bytes.size());
  u16 value = 0xFFFF;
  EXPECT_FALSE(Tolm::MMFSave_u16(reader, &value));
  EXPECT_TRUE(reader.Failed());
  EXPECT_EQ(bytes, (Bytes{1, 2, 3, 4}));
}

TEST(ByteCursor, BufferFormsMoveTheGivenCount) {
  Bytes stored;
  ByteCursor writer(stored);
  const char name[5] = {'Z', 'e', 'l', 't', 0};
  EXPECT_TRUE(Tolm::MMFSave_buffer(writer, name, 5));
  EXPECT_EQ(stored, (Bytes{'Z', 'e', 'l', 't', 0}));

  ByteCursor reader(stored.data(), stored.size());
  char read[5] = {};
  EXPECT_TRUE(Tolm::MMFLoad_buffer(reader, read, 5));
  EXPECT_STREQ(read, "Zelt");
  EXPECT_EQ(reader.Position(), 5u);

  // Only the first three bytes are visible. The refused load zeroes the whole five-byte
  // destination and does not move.
  ByteCursor short_reader(stored.data(), 3);
  char refused[5] = {'x', 'x', 'x', 'x', 'x'};
  EXPECT_FALSE(Tolm::MMFLoad_buffer(short_reader, refused, 5));
  EXPECT_EQ(std::string(refused, 5), std::string(5, '\0'));
  EXPECT_EQ(short_reader.Position(), 0u);
}

TEST(ByteCursor, GrowingCursorOverwritesAfterSeekAndAppendsAtTheEnd) {
  Bytes stored;
  ByteCursor writer(stored);
  u32 count = 0;
  u16 item = 0xBEEF;
  ASSERT_TRUE(Tolm::MMFSave_u32(writer, &count));  // a count filled in later
  ASSERT_TRUE(Tolm::MMFSave_u16(writer, &item));
  ASSERT_TRUE(Tolm::MMFSave_u16(writer, &item));

  count = 2;
  // Seeking back overwrites in place: the vector stays eight bytes long and only the first four
  // bytes change.
  ASSERT_TRUE(writer.Seek(0));
  ASSERT_TRUE(Tolm::MMFSave_u32(writer, &count));
  EXPECT_EQ(stored, (Bytes{2, 0, 0, 0, 0xEF, 0xBE, 0xEF, 0xBE}));
  // Position 9 is past the eight bytes held, so the seek is refused.
  EXPECT_FALSE(writer.Seek(9));
}

TEST(ByteCursor, EmptyAndNullSpansHoldNothing) {
  // A null pointer with a nonzero size is treated as an empty span, for reading and for writing
  // alike.
  ByteCursor empty(nullptr, 100);
  EXPECT_EQ(empty.Size(), 0u);
  u8 value = 1;
  EXPECT_FALSE(Tolm::MMFLoad_u8(empty, &value));
  EXPECT_EQ(value, 0);
  ByteCursor writer = ByteCursor::Writer(nullptr, 100);
  EXPECT_FALSE(Tolm::MMFSave_u8(writer, &value));
}

}  // namespace
