// The scrambled text and image containers: what their writers build, and how
// their readers answer whole, cut and foreign files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/ByteCursor.h"
#include "base/EtxContainer.h"
#include "base/ImgContainer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the string's bytes as they stand; a string built with an explicit length, as the foreign
// tag below is, keeps its trailing NUL.
Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Takes the first vector by value and appends the second to it, so temporaries can be joined
// without touching the caller's vectors.
Bytes Join(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// For each form the header is checked byte by byte: the eight-byte tag, a zero at 8, the key at 9,
// the body length little-endian at 10 to 13 (5 becomes 05 00 00 00), then the scrambled body from
// 14, so a 5-byte text makes a file of kHeaderSize plus 5.
TEST(EtxContainer, TheHeaderIsLaidOutFieldByFieldAndTheBodyComesBack) {
  for (const base::etx::Form form : {base::etx::Form::kAdditive, base::etx::Form::kXor}) {
    Bytes file;
    ASSERT_TRUE(base::etx::BuildFile("hello", 5, 0x10, form, &file));
    ASSERT_EQ(file.size(), base::etx::kHeaderSize + 5);
    // Each literal has seven letters, so the eighth byte compared is its terminating NUL.
    EXPECT_EQ(std::string(file.begin(), file.begin() + 8),
              std::string(form == base::etx::Form::kAdditive ? "ZeltETX" : "ZeltEDT", 8));
    EXPECT_EQ(file[8], 0);
    EXPECT_EQ(file[9], 0x10);
    EXPECT_EQ(Bytes(file.begin() + 10, file.begin() + 14), (Bytes{5, 0, 0, 0}));
    // 'h' + 0x10 or 'h' ^ 0x10; the key then moves on by its step.
    EXPECT_EQ(file[14], form == base::etx::Form::kAdditive ? 'h' + 0x10 : ('h' ^ 0x10));

    Bytes plain;
    base::etx::Header header;
    // ReadFile also reports the form and key it found, so one reader takes either form.
    ASSERT_EQ(base::etx::ReadFile(file.data(), file.size(), &plain, &header), base::etx::Problem::kNone);
    EXPECT_EQ(plain, Of("hello"));
    EXPECT_EQ(header.form, form);
    EXPECT_EQ(header.key, 0x10);
  }
}

// A file of 4 text bytes is 18 long; the cases cut it at 8 (tag only), at 13 (one short of the
// 14-byte header) and at 17 (one short of the body), and an empty file or another tag is refused
// before any length is looked at.
TEST(EtxContainer, CutAndForeignFilesAreRefusedWithTheirReason) {
  Bytes whole;
  ASSERT_TRUE(base::etx::BuildFile("text", 4, 1, base::etx::Form::kAdditive, &whole));
  struct Case {
    const char* name;
    Bytes file;
    base::etx::Problem problem;
  };
  const std::vector<Case> cases = {
      {"empty", {}, base::etx::Problem::kNoTag},
      {"another tag", Join(Of(std::string("ZeltIMG\0", 8)), Bytes(10, 0)), base::etx::Problem::kNoTag},
      {"tag only", Bytes(whole.begin(), whole.begin() + 8), base::etx::Problem::kShortHeader},
      {"header cut by one", Bytes(whole.begin(), whole.begin() + 13), base::etx::Problem::kShortHeader},
      {"body cut by one", Bytes(whole.begin(), whole.end() - 1), base::etx::Problem::kShortBody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeded with 42 so the check after each refusal shows the output is left as it was, neither
    // cleared nor partly filled.
    Bytes plain = {42};
    base::etx::Header header;
    EXPECT_EQ(base::etx::ReadFile(c.file.data(), c.file.size(), &plain, &header), c.problem);
    EXPECT_EQ(plain, Bytes{42});
  }
}

// The image container stores the body length little-endian at bytes 8 to 11 and the body from byte
// 12, each byte shifted by a key that starts at kKeyStart; the 21-byte test image fits its length
// in the first byte, and the cast makes the expected first byte wrap modulo 256 as a stored byte
// would.
TEST(ImgContainer, AWholeContainerIsRestoredAndTheCursorMovesPastIt) {
  const Bytes image = Of("\x89PNG fake image bytes");
  Bytes file;
  ASSERT_TRUE(base::img::BuildFile(image.data(), image.size(), &file));
  EXPECT_EQ(Bytes(file.begin() + 8, file.begin() + 12), (Bytes{static_cast<std::uint8_t>(image.size()), 0, 0, 0}));
  EXPECT_EQ(file[12], static_cast<std::uint8_t>(image[0] + base::img::kKeyStart));
  file.push_back(0xEE);  // what follows the container stays unread

  // The reader works on a cursor, so the byte appended after the container shows that it stops
  // right at the body's end, with one byte left.
  base::ByteCursor cursor(file.data(), file.size());
  Bytes restored;
  ASSERT_EQ(base::img::ReadFile(cursor, &restored), base::img::Problem::kNone);
  EXPECT_EQ(restored, image);
  EXPECT_EQ(cursor.Remaining(), 1u);
}

// Here the cut at 11 falls one short of the 12-byte header.
TEST(ImgContainer, CutAndForeignBytesLeaveTheCursorWhereItWas) {
  const Bytes image(40, 0x33);
  Bytes whole;
  ASSERT_TRUE(base::img::BuildFile(image.data(), image.size(), &whole));
  struct Case {
    const char* name;
    Bytes file;
    base::img::Problem problem;
  };
  const std::vector<Case> cases = {
      {"empty", {}, base::img::Problem::kNoTag},
      {"a plain image", Of("BM plain bitmap"), base::img::Problem::kNoTag},
      {"tag only", Bytes(whole.begin(), whole.begin() + 8), base::img::Problem::kShortHeader},
      {"header cut by one", Bytes(whole.begin(), whole.begin() + 11), base::img::Problem::kShortHeader},
      {"body cut by one", Bytes(whole.begin(), whole.end() - 1), base::img::Problem::kShortBody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    base::ByteCursor cursor(c.file.data(), c.file.size());
    Bytes restored;
    EXPECT_EQ(base::img::ReadFile(cursor, &restored), c.problem);
    // Every refusal rewinds to where the read began and leaves no failure set, so a caller can try
    // another reader on the same bytes.
    EXPECT_EQ(cursor.Position(), 0u);
    EXPECT_FALSE(cursor.Failed());
    EXPECT_TRUE(restored.empty());
  }
}

}  // namespace
