// The base library's byte cursor: little-endian fields, and the boundaries a
// reader meets (the exact end, a failure that sticks, a seek to the end).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/ByteCursor.h"

namespace {

using base::ByteCursor;
using Bytes = std::vector<std::uint8_t>;

struct FieldCase {
  std::string name;
  Bytes stored;
  std::function<bool(ByteCursor&)> write;
  // Reads the field; true when the read succeeded and gave the written value.
  std::function<bool(ByteCursor&)> read_back;
  // Reads the field from too few bytes; true when it failed and gave 0.
  std::function<bool(ByteCursor&)> read_refused;
};

template <class T>
FieldCase Field(std::string name, T value, Bytes stored, bool (ByteCursor::*write)(T),
                bool (ByteCursor::*read)(T*)) {
  return FieldCase{std::move(name), std::move(stored), [=](ByteCursor& c) { return (c.*write)(value); },
                   [=](ByteCursor& c) {
                     T got{};
                     return (c.*read)(&got) && std::memcmp(&got, &value, sizeof got) == 0;
                   },
                   [=](ByteCursor& c) {
                     T got = value;
                     return !(c.*read)(&got) && got == T{};
                   }};
}

std::vector<FieldCase> AllFields() {
  return {
      Field<std::uint8_t>("u8", 0xAB, {0xAB}, &ByteCursor::WriteU8, &ByteCursor::ReadU8),
      Field<std::uint16_t>("u16", 0x1234, {0x34, 0x12}, &ByteCursor::WriteU16, &ByteCursor::ReadU16),
      Field<std::uint32_t>("u32", 0x89ABCDEFu, {0xEF, 0xCD, 0xAB, 0x89}, &ByteCursor::WriteU32, &ByteCursor::ReadU32),
      Field<float>("f32", -2.5f, {0x00, 0x00, 0x20, 0xC0}, &ByteCursor::WriteF32, &ByteCursor::ReadF32),
  };
}

TEST(ByteCursorFields, EachFieldIsWrittenLittleEndianAndReadBack) {
  for (const FieldCase& c : AllFields()) {
    SCOPED_TRACE(c.name);
    Bytes sink;
    ByteCursor writer(sink);
    ASSERT_TRUE(c.write(writer));
    EXPECT_EQ(sink, c.stored);

    Bytes padded = c.stored;
    padded.push_back(0x77);
    ByteCursor reader(padded.data(), padded.size());
    EXPECT_TRUE(c.read_back(reader));
    EXPECT_EQ(reader.Position(), c.stored.size());
  }
}

TEST(ByteCursorFields, AFieldOneByteShortIsRefusedWholeAndTheCursorStays) {
  for (const FieldCase& c : AllFields()) {
    SCOPED_TRACE(c.name);
    Bytes short_by_one(c.stored.begin(), c.stored.end() - 1);
    short_by_one.insert(short_by_one.begin(), 0x55);
    ByteCursor reader(short_by_one.data(), short_by_one.size());
    ASSERT_TRUE(reader.Skip(1));
    EXPECT_TRUE(c.read_refused(reader));
    EXPECT_EQ(reader.Position(), 1u);
    EXPECT_TRUE(reader.Failed());

    // A fixed span refuses the field that does not fit; nothing is written.
    Bytes span(c.stored.size() - 1, 0xEE);
    ByteCursor writer = ByteCursor::Writer(span.data(), span.size());
    EXPECT_FALSE(c.write(writer));
    EXPECT_EQ(span, Bytes(c.stored.size() - 1, 0xEE));
  }
}

TEST(ByteCursorBoundaries, ASeekToTheEndIsAllowedAndLeavesNothingToRead) {
  const Bytes bytes = {1, 2, 3};
  ByteCursor cursor(bytes.data(), bytes.size());
  ASSERT_TRUE(cursor.Seek(bytes.size()));
  EXPECT_EQ(cursor.Remaining(), 0u);
  EXPECT_FALSE(cursor.Failed());
  // Nothing is left, but reading nothing still succeeds.
  EXPECT_TRUE(cursor.Read(nullptr, 0));
  EXPECT_TRUE(cursor.Skip(0));
  std::uint8_t byte = 9;
  EXPECT_FALSE(cursor.ReadU8(&byte));
  EXPECT_EQ(byte, 0);
  EXPECT_EQ(cursor.Position(), bytes.size());

  ByteCursor past(bytes.data(), bytes.size());
  EXPECT_FALSE(past.Seek(bytes.size() + 1));
  EXPECT_EQ(past.Position(), 0u);
  EXPECT_TRUE(past.Failed());
}

TEST(ByteCursorBoundaries, ASkipAfterAFailedReadFailsUntilTheFailureIsCleared) {
  const Bytes bytes = {1, 2, 3, 4, 5, 6};
  ByteCursor cursor(bytes.data(), bytes.size());
  ASSERT_TRUE(cursor.Skip(4));
  std::uint32_t value = 0;
  ASSERT_FALSE(cursor.ReadU32(&value));  // two bytes left
  // The failure sticks: a skip that would fit is refused and moves nothing.
  EXPECT_FALSE(cursor.Skip(1));
  EXPECT_FALSE(cursor.Seek(0));
  EXPECT_EQ(cursor.Position(), 4u);
  cursor.ClearFailure();
  EXPECT_TRUE(cursor.Skip(2));
  EXPECT_EQ(cursor.Remaining(), 0u);
}

TEST(ByteCursorBoundaries, AGrowingCursorWritesOverAndPastWhatItHolds) {
  Bytes sink = {9, 9, 9};
  ByteCursor writer(sink);
  ASSERT_TRUE(writer.Skip(2));
  ASSERT_TRUE(writer.WriteU16(0x0102));
  EXPECT_EQ(sink, (Bytes{9, 9, 2, 1}));
  ASSERT_TRUE(writer.Seek(0));
  ASSERT_TRUE(writer.WriteU8(7));
  EXPECT_EQ(sink, (Bytes{7, 9, 2, 1}));
}

TEST(ByteCursorBoundaries, AReadOnlyCursorRefusesWrites) {
  const Bytes bytes = {1, 2};
  ByteCursor cursor(bytes.data(), bytes.size());
  EXPECT_FALSE(cursor.WriteU8(5));
  EXPECT_TRUE(cursor.Failed());
  EXPECT_EQ(bytes, (Bytes{1, 2}));
}

}  // namespace
