// Root interface defaults, the server base's flags, and the value records:
// message, colour, rectangle and compound keys.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "Color.h"
#include "IEntity.h"
#include "IInterface.h"
#include "IMsgChnl.h"
#include "Keys.h"
#include "Msg.h"
#include "Rect.h"
#include "SvrBase.h"
#include "TexInfo.h"

namespace {

// The interfaces' destructors are protected and not virtual; these are only
// ever destroyed as themselves, which the virtual destructors make explicit.
struct PlainEntity : IEntity {
  // Each interface gets a bare subclass so that its default methods can be called on a stack
  // object.
  virtual ~PlainEntity() = default;
};
struct PlainChannel : IMsgChnl {
  virtual ~PlainChannel() = default;
};
struct PlainInterface : IInterface {
  virtual ~PlainInterface() = default;
};

// Answers false and remembers what it received.
struct RecordingChannel : IMsgChnl {
  virtual ~RecordingChannel() = default;
  // Overrides only the receiving side, so SendMsg on another channel reaches it; the three stored
  // pointers let the test check that the sender passes itself and both message records through
  // unchanged.
  bool RecvMsg(IMsgChnl* from, Tolm::Msg* a, Tolm::Msg* b) override {
    sender = from;
    first = a;
    second = b;
    return false;
  }
  IMsgChnl* sender = nullptr;
  Tolm::Msg* first = nullptr;
  Tolm::Msg* second = nullptr;
};

// A bare entity ignores SetName, so GetName stays empty and even an empty name fails CheckName;
// Create fails with a null argument while Update succeeds, and the interface's default character
// direction is the zero vector.
TEST(RootInterfaces, KeepTheirDefaults) {
  PlainEntity entity;
  entity.SetName("ignored");
  EXPECT_EQ(entity.GetName(), "");
  EXPECT_FALSE(entity.CheckName(""));
  EXPECT_FALSE(entity.Create(nullptr));
  EXPECT_TRUE(entity.Update(0.5f, nullptr));

  PlainInterface ui;
  Vec3D dir = ui.GetMyCharDir();
  EXPECT_EQ(dir.x, 0.0f);
  EXPECT_EQ(dir.y, 0.0f);
  EXPECT_EQ(dir.z, 0.0f);
}

// SendMsg returns whatever the target's RecvMsg answers: the default receiver answers true, the
// recording one false, and a null target gives false.
TEST(RootInterfaces, SendMsgHandsTheRecordsToTheTarget) {
  PlainChannel sender;
  PlainChannel plain_target;
  Tolm::Msg a, b;
  EXPECT_TRUE(sender.SendMsg(&plain_target, &a, &b));

  RecordingChannel target;
  EXPECT_FALSE(sender.SendMsg(&target, &a, &b));
  EXPECT_EQ(target.sender, &sender);
  EXPECT_EQ(target.first, &a);
  EXPECT_EQ(target.second, &b);

  EXPECT_FALSE(sender.SendMsg(nullptr, &a, &b));
}

// The flags are separate bits read back masked: Created reads 1, Paused 2 and Daemon 4.
// Pause(false) clears just its own bit, and Destroy clears only Created, so the daemon bit
// outlives it.
TEST(ServerBase, KeepsItsNameAndFlagBits) {
  struct Server : SvrBase {} server;
  EXPECT_EQ(server.GetName(), "");
  server.SetName("SvrTest");
  EXPECT_EQ(server.GetName(), "SvrTest");
  EXPECT_FALSE(server.CheckName("SvrTest"));  // servers do not answer to names

  EXPECT_EQ(server.GetFlag(SvrBase::kCreated), 0u);
  EXPECT_TRUE(server.Create(nullptr));
  EXPECT_EQ(server.GetFlag(SvrBase::kCreated), 1u);
  server.Pause(true);
  EXPECT_EQ(server.GetFlag(SvrBase::kPaused), 2u);
  server.Pause(false);
  EXPECT_EQ(server.GetFlag(SvrBase::kPaused), 0u);
  server.SetFlag(SvrBase::kDaemon);
  EXPECT_EQ(server.GetFlag(SvrBase::kDaemon), 4u);
  server.Destroy();
  EXPECT_EQ(server.GetFlag(SvrBase::kCreated), 0u);
  EXPECT_EQ(server.GetFlag(SvrBase::kDaemon), 4u);
  EXPECT_EQ(server.GetFlag(40), 0u);  // no such bit
}

// Assigning a message copies every word, and floats travel as raw bits in a word: 12.5 is 1.5625 ×
// 2^3, whose single-precision pattern is 0x41480000. Reading a float at index 13, one past the
// last word, gives 0.
TEST(Message, CopiesAllThirteenWordsAndCarriesFloats) {
  Tolm::Msg a;
  for (unsigned i = 0; i < Tolm::Msg::kWordCount; ++i) EXPECT_EQ(a.m_dwWord[i], 0u);
  for (unsigned i = 0; i < Tolm::Msg::kWordCount; ++i) a.m_dwWord[i] = 100 + i;
  a.SetFloat(3, 12.5f);

  Tolm::Msg b;
  b = a;
  for (unsigned i = 0; i < Tolm::Msg::kWordCount; ++i) EXPECT_EQ(b.m_dwWord[i], a.m_dwWord[i]);
  EXPECT_EQ(b.GetFloat(3), 12.5f);
  EXPECT_EQ(b.m_dwWord[3], 0x41480000u);
  EXPECT_EQ(b.GetFloat(13), 0.0f);  // past the record
}

TEST(ColorRecord, StartsHalfTransparentWhiteAndSetsChannels) {
  Tolm::Color color;
  // Alpha is the high byte, then red, green and blue, so SetRed(16) turns the default 0x7FFFFFFF
  // into 0x7F10FFFF; the byte fields and the word share their storage and stay in step.
  EXPECT_EQ(color.m_dwColor, 0x7FFFFFFFu);
  color.SetRed(16);
  EXPECT_EQ(color.m_byRed, 16);
  EXPECT_EQ(color.m_dwColor, 0x7F10FFFFu);

  color.SetARGB(0x12, 0x34, 0x56, 0x78);
  EXPECT_EQ(color.m_dwColor, 0x12345678u);
  color.SetColor(0xA0B0C0D0u);
  EXPECT_EQ(color.m_byAlpha, 0xA0);
  EXPECT_EQ(color.m_byRed, 0xB0);
  EXPECT_EQ(color.m_byGreen, 0xC0);
  EXPECT_EQ(color.m_byBlue, 0xD0);

  Tolm::Color copy(color);
  copy.SetBlue(1);  // the copy's channels address its own word
  EXPECT_EQ(copy.m_dwColor, 0xA0B0C001u);
  EXPECT_EQ(color.m_dwColor, 0xA0B0C0D0u);
}

TEST(ColorRecord, IncreasesAndDecreasesSaturate) {
  struct Case {
    const char* name;
    std::function<void(Tolm::Color&)> change;
    // A pointer to the byte member under test, read back with .* so that one loop can check every
    // channel.
    u8 Tolm::Color::*channel;
    u8 expected;
  } cases[] = {
      {"alpha 127 + 144", [](Tolm::Color& c) { c.SetAlpha(127); c.IncAlpha(144); }, &Tolm::Color::m_byAlpha, 255},
      {"blue 16 - 32", [](Tolm::Color& c) { c.SetBlue(16); c.DecBlue(32); }, &Tolm::Color::m_byBlue, 0},
      {"red 16 + 1", [](Tolm::Color& c) { c.SetRed(16); c.IncRed(1); }, &Tolm::Color::m_byRed, 17},
      {"green 200 + 55", [](Tolm::Color& c) { c.SetGreen(200); c.IncGreen(55); }, &Tolm::Color::m_byGreen, 255},
      {"red 16 - 16", [](Tolm::Color& c) { c.SetRed(16); c.DecRed(16); }, &Tolm::Color::m_byRed, 0},
      {"green 100 - 1", [](Tolm::Color& c) { c.SetGreen(100); c.DecGreen(1); }, &Tolm::Color::m_byGreen, 99},
      {"alpha 10 - 3", [](Tolm::Color& c) { c.SetAlpha(10); c.DecAlpha(3); }, &Tolm::Color::m_byAlpha, 7},
      {"blue 250 + 10", [](Tolm::Color& c) { c.SetBlue(250); c.IncBlue(10); }, &Tolm::Color::m_byBlue, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh colour, so earlier cases cannot leak into it.
    Tolm::Color color(0x01020304u);
    c.change(color);
    // Sums clamp at 255 and differences at 0: alpha 127 + 144 = 271 reads 255 and blue 16 − 32
    // reads 0, while results inside the range, such as 100 − 1 = 99, are exact.
    EXPECT_EQ(color.*c.channel, c.expected);
  }
}

TEST(RectRecord, MeasuresAndIntersects) {
  Tolm::Rect rect;
  // Set takes left, top, right, bottom with top above bottom, so this rectangle is 30 wide (30 −
  // 0) and 30 high (40 − 10).
  rect.Set(0, 40, 30, 10);
  EXPECT_EQ(rect.Width(), 30.0f);
  EXPECT_EQ(rect.Height(), 30.0f);

  struct Case {
    const char* name;
    Tolm::Rect other;
    bool overlaps;
  } cases[] = {
      {"shares the right edge", {30, 40, 50, 10}, true},
      {"shares the top edge", {0, 60, 30, 40}, true},
      {"touches a corner", {30, 60, 50, 40}, true},
      {"inside", {5, 30, 25, 20}, true},
      {"left of it", {-20, 40, -1, 10}, false},
      {"above it", {0, 80, 30, 41}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Shared edges and corners count as overlap; each case is checked both ways round to show that
    // the answer does not depend on which rectangle asks.
    EXPECT_EQ(rect.Intersect(c.other), c.overlaps);
    EXPECT_EQ(c.other.Intersect(rect), c.overlaps);
  }
}

TEST(RectRecord, LimitSizeNarrowsAboutTheCentre) {
  Tolm::Rect big(0, 40, 40, 0);
  // Each side longer than the limit is cut to the limit about its own centre: 0..40 has centre 20
  // and becomes 15..25. The answer is true when at least one side was cut.
  EXPECT_TRUE(big.LimitSize(10));
  EXPECT_EQ(big.left, 15.0f);
  EXPECT_EQ(big.right, 25.0f);
  EXPECT_EQ(big.bottom, 15.0f);
  EXPECT_EQ(big.top, 25.0f);

  // Only the width exceeds 10 here, so the height 0..5 is left as it was.
  Tolm::Rect wide(0, 5, 40, 0);
  EXPECT_TRUE(wide.LimitSize(10));
  EXPECT_EQ(wide.left, 15.0f);
  EXPECT_EQ(wide.right, 25.0f);
  EXPECT_EQ(wide.bottom, 0.0f);
  EXPECT_EQ(wide.top, 5.0f);

  // An 8 × 8 rectangle needs no change; the call answers false and leaves all four edges alone.
  Tolm::Rect small(1, 9, 9, 1);
  EXPECT_FALSE(small.LimitSize(10));
  EXPECT_EQ(small.left, 1.0f);
  EXPECT_EQ(small.top, 9.0f);
  EXPECT_EQ(small.right, 9.0f);
  EXPECT_EQ(small.bottom, 1.0f);
}

TEST(TexInfoRecord, StartsEmptyAndCopiesEveryField) {
  Tolm::TexInfo info;
  EXPECT_TRUE(info.m_strName.empty());
  EXPECT_TRUE(info.m_strGroup.empty());
  info.m_strName = "a.bmp";
  info.m_strGroup = "b.bmp";
  info.m_Rect.Set(1, 2, 3, 4);
  info.m_nX = -5;
  info.m_nY = 6;
  // Copy construction carries both strings, the rectangle and the two offsets, with the negative
  // value intact.
  Tolm::TexInfo copy = info;
  EXPECT_EQ(copy.m_strName, "a.bmp");
  EXPECT_EQ(copy.m_strGroup, "b.bmp");
  EXPECT_EQ(copy.m_Rect.bottom, 4.0f);
  EXPECT_EQ(copy.m_nX, -5);
  EXPECT_EQ(copy.m_nY, 6);
}

TEST(Keys, QuadKeyOrdersBySecondThenFourthOnly) {
  // Equality compares all four parts, but ordering looks only at the second part, then the fourth:
  // a and b share 2 and 4, so neither is less than the other.
  QuadKey_u32 a(1, 2, 3, 4);
  QuadKey_u32 b(9, 2, 7, 4);
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(a == QuadKey_u32(1, 2, 3, 4));

  EXPECT_TRUE(QuadKey_u32(9, 1, 9, 9) < QuadKey_u32(0, 2, 0, 0));
  EXPECT_TRUE(QuadKey_u32(0, 2, 0, 3) < QuadKey_u32(0, 2, 0, 4));
  EXPECT_TRUE(QuadKey_u32(0, 2, 0, 0x7FFFFFFF) < QuadKey_u32(0, 2, 0, 0x80000000u));  // unsigned

  std::map<QuadKey_u32, int> map;
  map[a] = 1;
  map[b] = 2;  // the same key in an ordered map
  // An ordered map judges sameness by the ordering alone, so b lands on a's entry and overwrites
  // its value instead of adding a second entry.
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(map.at(a), 2);
}

TEST(Keys, DualKeysCompareBothParts) {
  // A default key is zero in both parts.
  DualKey_u32 zero;
  EXPECT_EQ(zero.first, 0u);
  EXPECT_EQ(zero.second, 0u);
  EXPECT_TRUE(DualKey_u32(1, 2) == DualKey_u32(1, 2));
  EXPECT_FALSE(DualKey_u32(1, 2) == DualKey_u32(1, 3));

  EXPECT_TRUE(DualKey_Str("System", "Debug") == DualKey_Str("System", "Debug"));
  // String keys compare case-sensitively, so Debug and debug differ.
  EXPECT_FALSE(DualKey_Str("System", "Debug") == DualKey_Str("System", "debug"));
  // Map order: section, then key, byte by byte.
  EXPECT_TRUE(DualKey_Str("Camera", "Near") < DualKey_Str("System", "Debug"));
  EXPECT_TRUE(DualKey_Str("System", "Debug") < DualKey_Str("System", "Lang"));
  // Characters compare by code, so 'Z' (0x5A) sorts before 'a' (0x61).
  EXPECT_TRUE(DualKey_Str("System", "Zed") < DualKey_Str("System", "alpha"));
  // The bytes compare as unsigned; with signed chars 0x80 would be negative and sort first.
  EXPECT_TRUE(DualKey_Str("A", "\x7F") < DualKey_Str("A", "\x80"));
  // A key is never less than itself, as a strict ordering requires.
  EXPECT_FALSE(DualKey_Str("A", "b") < DualKey_Str("A", "b"));
}

TEST(Keys, FromUniqueStrSplitsAtTheLastSlash) {
  struct Case {
    const char* text;
    const char* first;
    const char* second;
  } cases[] = {
      {"Rc/Mdl/a.mdl", "Rc/Mdl", "a.mdl"},
      {"/Varnoth.cfg", "", "Varnoth.cfg"},
      {"dir/", "dir", ""},
      {"plain", "plain", "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Both parts start as "old", so each case shows that both are replaced.
    DualKey_Str key("old", "old");
    // The text splits at its last slash, which belongs to neither half; a leading slash gives an
    // empty first part, a trailing one an empty second part, and text without a slash fills both
    // parts whole.
    key.FromUniqueStr(c.text);
    EXPECT_EQ(key.first, c.first);
    EXPECT_EQ(key.second, c.second);
  }
}

}  // namespace
