// The console: bounded lines, view rows and scrolling bounds, the name rule,
// and the command registry with over-long names and lines handled safely.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Console.h"
#include "Dwarf_T.h"
#include "IConsole.h"

namespace {

class Commands final : public IConsole {
 public:
  void OnCommand(u32 code, char* line) override { calls.emplace_back(code, line); }
  std::vector<std::pair<u32, std::string>> calls;
};

Console WithLines(unsigned count, u16 capacity = 400) {
  Console console;
  _ConsoleDesc desc;
  desc.wCapacity = capacity;
  console.Create(&desc);
  for (unsigned i = 0; i < count; ++i) console.AddMsg(("line" + std::to_string(i)).c_str(), 0xFF000000u + i);
  return console;
}

std::string Row(const Console& console, u32 row, u32* colour = nullptr) {
  Dwarf_T element;
  element.Set_Color(0x12345678);
  console.GetText(row, &element);
  if (colour != nullptr) *colour = element.GetColor();
  return element.GetText();
}

TEST(ConsoleTest, KeepsOneLineMoreThanItsCapacity) {
  Console console = WithLines(5, 3);
  ASSERT_EQ(console.GetLines().size(), 4u);
  EXPECT_EQ(console.GetLines().front().text, ">line1");
  EXPECT_EQ(console.GetLines().back().text, ">line4");
  EXPECT_FALSE(console.AddMsg("", 0));
  EXPECT_FALSE(console.AddMsg(nullptr, 0));
  EXPECT_EQ(console.GetLines().size(), 4u);
  EXPECT_EQ(WithLines(3, 0).GetLines().size(), 1u);
}

TEST(ConsoleTest, RowsCountBackFromTheNewestLine) {
  Console console = WithLines(10);
  u32 colour = 0;
  EXPECT_EQ(Row(console, 0, &colour), ">line9");
  EXPECT_EQ(colour, 0xFF000009u);
  EXPECT_EQ(Row(console, 9), ">line0");
  EXPECT_EQ(Row(console, 10, &colour), " ");
  EXPECT_EQ(colour, 0x12345678u);  // a row past the lines keeps the element's colour
  console.SetPos(3);
  EXPECT_EQ(Row(console, 0), ">line6");
  console.SetPos(0xFFFFFFF0u);
  EXPECT_EQ(Row(console, 0x20), " ");  // no wrap-around of position + row
}

TEST(ConsoleTest, ScrollingStaysWithinTheLines) {
  struct Case {
    unsigned lines;
    u32 from;
    bool add;
    u32 n;
    u32 expected;
  };
  const Case cases[] = {
      {10, 6, true, 3, 7},   // bounded to 10 - 3
      {10, 0, true, 3, 3},
      {10, 2, false, 5, 0},  // never below 0
      {2, 0, true, 3, 0},    // fewer lines than rows: nothing to scroll
      {0, 0, true, 1, 0},
  };
  for (const Case& c : cases) {
    Console console = WithLines(c.lines);
    console.SetPos(c.from);
    if (c.add) {
      console.AddPos(c.n);
    } else {
      console.SubPos(c.n);
    }
    EXPECT_EQ(console.GetPos(), c.expected) << c.lines << " lines from " << c.from;
  }
  Console far = WithLines(1000, 1000);
  far.AddPos(500);
  far.AddPos(500);
  EXPECT_EQ(far.GetPos(), 500u);
  far.AddPos(10);  // 500 and beyond: SetPos no longer moves the view
  far.SetPos(5);
  EXPECT_EQ(far.GetPos(), 510u);
}

TEST(ConsoleTest, TheNameRuleTakesLettersDigitsBracketsAndHangul) {
  EXPECT_TRUE(Console::CheckString("Abc09[x]"));
  EXPECT_TRUE(Console::CheckString(""));
  EXPECT_TRUE(Console::CheckString("\xb0\xa1"));
  EXPECT_FALSE(Console::CheckString(nullptr));
  EXPECT_FALSE(Console::CheckString("a b"));
  EXPECT_FALSE(Console::CheckString("a_b"));
  EXPECT_FALSE(Console::CheckString("\xaf\xa1"));
  EXPECT_FALSE(Console::CheckString("\xb0"));  // a lead byte without its trail
  EXPECT_FALSE(Console::CheckString("\xb0\x41"));
}

TEST(ConsoleTest, ARegisteredListRoutesLinesByTheirFirstWord) {
  Console console;
  char list[] = "look\r\nsit\r\n\nthisnameiswaytoolongtoregister\nwave";
  const std::string before = list;
  console.Register(list);
  EXPECT_EQ(before, list);  // the caller's list is left as it was
  u16 code = 99;
  ASSERT_TRUE(console.Find("look", &code));
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(console.Find("sit", &code));
  EXPECT_EQ(code, 1);
  // A name past 19 bytes is cut there and keeps its place in the count.
  ASSERT_TRUE(console.Find("thisnameiswaytoolon", &code));
  EXPECT_EQ(code, 2);
  ASSERT_TRUE(console.Find("wave", &code));
  EXPECT_EQ(code, 3);
  EXPECT_FALSE(console.Find("thisnameiswaytoolongtoregister", &code));
  console.Register("sit", 7);
  Commands handler;
  char line[] = "sit down";
  EXPECT_TRUE(console.Parse(line, &handler));
  ASSERT_EQ(handler.calls.size(), 1u);
  EXPECT_EQ(handler.calls[0].first, 7u);
  EXPECT_EQ(handler.calls[0].second, "sit down");
  char blanks[] = "    ";
  EXPECT_FALSE(console.Parse(blanks, &handler));
  char unknown[] = "dance now";
  EXPECT_FALSE(console.Parse(unknown, &handler));
  EXPECT_EQ(handler.calls.size(), 1u);
}

TEST(ConsoleTest, LongLinesParseSafelyAndWholeLinesReachTheHandler) {
  Console console;
  console.Register("look", 3);
  Commands handler;
  std::string longLine = "look " + std::string(5000, 'x');
  EXPECT_TRUE(console.Parse(longLine.data(), &handler));
  ASSERT_EQ(handler.calls.size(), 1u);
  EXPECT_EQ(handler.calls[0].second.size(), longLine.size());
  // The first word is looked for in the first 255 bytes only.
  std::string late = std::string(300, ' ') + "look";
  EXPECT_FALSE(console.Parse(late.data(), &handler));
}

TEST(ConsoleTest, TokensLeaveTheTextAlone) {
  Console console;
  const char text[] = "a  b c";
  EXPECT_STREQ(console.GetToken(text, 1), "b");
  EXPECT_STREQ(console.GetToken(text, 2), "c");
  EXPECT_EQ(console.GetToken(text, 3), nullptr);
  EXPECT_EQ(console.GetToken("one", 2), nullptr);
  EXPECT_STREQ(text, "a  b c");
}

}  // namespace
