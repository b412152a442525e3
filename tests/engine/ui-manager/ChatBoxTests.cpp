// The chat box with typed text through the platform as a person gives it:
// keys and committed text (UTF-8 turned into code page 949), the input
// method's composition shown while it forms, the limit counted in bytes and
// never splitting a character, and the line handed over on Enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatBox.h"
#include "ChatBoxTestSupport.h"
#include "DwarfText.h"
#include "IConsole.h"
#include "platform/app/frame_window.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/queue.h"

namespace {

using plat::win::vk::kBack;
using plat::win::vk::kLeft;
using plat::win::vk::kReturn;

// Hangul in code page 949: HA, HAN, GEUL.
constexpr const char* kHa = "\xc7\xcf";
constexpr const char* kHan = "\xc7\xd1";
constexpr const char* kGeul = "\xb1\xdb";

// Records each command code and line that the chat box hands over on Enter.
class Lines final : public IConsole {
 public:
  void OnCommand(u32 code, char* line) override { calls.emplace_back(code, line); }
  std::vector<std::pair<u32, std::string>> calls;
};

// Stands in for the installed text renderer. Render logs every call so that Shown can read back
// the last string drawn, while the other two calls succeed without recording anything.
class TextLog final : public IDwarfText {
 public:
  bool Render(float x, float y, u32 colour, const char* text) override {
    drawn.push_back({x, y, colour, text});
    return true;
  }
  bool Render_Adjust(float, float, u32, const char*, u32) override { return true; }
  bool Render_Multi(float, float, const char*, u32) override { return true; }
  struct Drawn {
    float x, y;
    u32 colour;
    std::string text;
  };
  std::vector<Drawn> drawn;
};

class ChatBoxTest : public ::testing::Test {
 protected:
  // Messages are pumped after creation so that the window's own setup messages are handled before
  // any test injects input.
  void SetUp() override {
    ASSERT_TRUE(frame_.Create("Ostravel", 800, 600, false));
    ASSERT_TRUE(box_.Create(ChatLineDesc(&frame_, &lines_)));
    DwarfText::Install(&text_);
    Pump();
  }
  void TearDown() override {
    DwarfText::Install(nullptr);
    box_.Destroy();
    // The base window's Destroy is called as well as ChatBox::Destroy above.
    box_.plat::app::Window::Destroy();
    frame_.Destroy();
    // Injected composition and keyboard state persist in the platform layer between tests, so they
    // are reset here.
    plat::win::InjectComposition("");  // no composition left for the next test
    plat::win::ClearKeyboardState();
    Pump();
  }
  // Dispatches every queued message so that injected keys and text have taken effect before the
  // next check.
  static void Pump() {
    plat::win::Message message;
    while (plat::win::PeekMessage(&message, true)) plat::win::Dispatch(message);
  }
  static void Key(int vk) {
    plat::win::InjectKey(vk, true);
    plat::win::InjectKey(vk, false);
    Pump();
  }
  static void Type(const std::string& utf8) {
    plat::win::InjectText(utf8);
    Pump();
  }
  static void Compose(const std::string& utf8) {
    plat::win::InjectComposition(utf8);
    Pump();
  }
  // The log is cleared before rendering. An empty result therefore means this render drew nothing,
  // which is what happens when the box is closed.
  std::string Shown() {
    text_.drawn.clear();
    box_.Render(0.0f);
    return text_.drawn.empty() ? std::string() : text_.drawn.back().text;
  }

  plat::app::FrameWindow frame_;
  Lines lines_;
  TextLog text_;
  ChatBox box_;
};

TEST_F(ChatBoxTest, ALineTypedInAnOpenBoxReachesTheHandlerOnEnter) {
  EXPECT_FALSE(box_.IsActivate());
  box_.SetChatBox();
  Pump();
  EXPECT_TRUE(box_.IsActivate());
  EXPECT_EQ(plat::win::GetFocus(), box_.Handle());
  Type("hello");
  EXPECT_EQ(box_.GetLine(), "hello");
  EXPECT_EQ(Shown(), "hello");
  ASSERT_FALSE(text_.drawn.empty());
  // The text is drawn at the description's nLeft and nTop, 200 and 550.
  EXPECT_EQ(text_.drawn.back().x, 200.0f);
  EXPECT_EQ(text_.drawn.back().y, 550.0f);
  EXPECT_EQ(text_.drawn.back().colour, 0xFF000000u);
  Key(kReturn);
  ASSERT_EQ(lines_.calls.size(), 1u);
  EXPECT_EQ(lines_.calls[0].first, 0u);
  EXPECT_EQ(lines_.calls[0].second, "hello");
  EXPECT_EQ(box_.GetLine(), "");
  // Enter hands the line over with code 0, empties it, closes and disables the box, and returns
  // the focus to the frame.
  EXPECT_FALSE(box_.IsActivate());
  EXPECT_FALSE(plat::win::IsEnabled(box_.Handle()));
  EXPECT_EQ(plat::win::GetFocus(), frame_.Handle());
  EXPECT_EQ(Shown(), "");  // a closed box draws nothing
}

TEST_F(ChatBoxTest, HangulShowsWhileItIsComposedAndArrivesAsCodePage949) {
  box_.SetChatBox();
  Type("a");
  Compose("\xe3\x85\x8e");  // the jamo HIEUH alone
  // The composition is held in code page 949 and shown after the typed text, but GetLine excludes
  // it until it is committed.
  EXPECT_EQ(box_.GetComposition(), "\xa4\xbe");
  EXPECT_EQ(Shown(), std::string("a") + "\xa4\xbe");
  Compose("\xed\x95\x98");  // HA
  EXPECT_EQ(Shown(), std::string("a") + kHa);
  EXPECT_EQ(box_.GetLine(), "a");  // nothing is typed until it is committed
  Compose("\xed\x95\x9c");  // HAN
  // Committing the same syllable as text clears the composition.
  Type("\xed\x95\x9c");     // committed
  EXPECT_EQ(box_.GetComposition(), "");
  Compose("\xea\xb8\x80");  // GEUL, still forming
  EXPECT_EQ(Shown(), std::string("a") + kHan + kGeul);
  Type("\xea\xb8\x80");
  Key(kReturn);
  ASSERT_EQ(lines_.calls.size(), 1u);
  EXPECT_EQ(lines_.calls[0].second, std::string("a") + kHan + kGeul);
}

TEST_F(ChatBoxTest, TheLimitCountsBytesAndNeverSplitsACharacter) {
  box_.SetChatBox();
  // The default limit is 56 bytes, so 4 of the 60 characters are dropped.
  Type(std::string(60, 'x'));
  EXPECT_EQ(box_.GetLine(), std::string(56, 'x'));
  box_.SetChatBox();
  box_.SetLimitText(16);
  // Each HAN is 3 bytes in UTF-8 but 2 in code page 949, so seven of them take 14 bytes and "z"
  // brings the line to 15 of 16.
  Type("\xed\x95\x9c\xed\x95\x9c\xed\x95\x9c\xed\x95\x9c\xed\x95\x9c\xed\x95\x9c\xed\x95\x9c");  // seven HAN
  Type("z");
  EXPECT_EQ(box_.GetLine().size(), 15u);
  Type("\xed\x95\x9c");  // two more bytes would make 17
  EXPECT_EQ(box_.GetLine().size(), 15u);
  // A composition that would push the line past the limit is not drawn, so the shown text stays at
  // 15 bytes.
  Compose("\xed\x95\x98");  // would not fit either, so it is not shown
  EXPECT_EQ(Shown().size(), 15u);
  // A single byte still fits, which brings the line exactly to 16.
  Type("q");
  EXPECT_EQ(box_.GetLine().size(), 16u);
  Key(kReturn);
  ASSERT_EQ(lines_.calls.size(), 1u);
  std::string expected;
  for (int i = 0; i < 7; ++i) expected += kHan;
  EXPECT_EQ(lines_.calls[0].second, expected + "zq");
}

TEST_F(ChatBoxTest, BackspaceRemovesWholeCharactersAndCaretKeysDoNothing) {
  box_.SetChatBox();
  Type("ab\xed\x95\x9c");
  // Left does not move the caret, so "c" is still appended at the end.
  Key(kLeft);
  Type("c");
  EXPECT_EQ(box_.GetLine(), std::string("ab") + kHan + "c");
  Key(kBack);
  // The first backspace removes "c" and the second removes both bytes of HAN together, leaving
  // "ab".
  Key(kBack);
  EXPECT_EQ(box_.GetLine(), "ab");
}

TEST_F(ChatBoxTest, LosingTheFocusClearsTheLineAndTheNextUpdateTakesItBack) {
  box_.SetChatBox();
  Type("lost");
  frame_.SetFocus();
  Pump();
  // Losing the focus empties the line, yet the box still counts as open.
  EXPECT_EQ(box_.GetLine(), "");
  EXPECT_TRUE(box_.IsActivate());
  // Update hands the focus back to an open box, so typing lands in it again.
  box_.Update();
  EXPECT_EQ(plat::win::GetFocus(), box_.Handle());
  Type("back");
  char buffer[ChatBox::kTextBytes + 1];
  box_.GetText(buffer);
  EXPECT_STREQ(buffer, "back");
}

TEST_F(ChatBoxTest, GetTextCopiesAtMostEightyBytesOfWholeCharacters) {
  box_.SetLimitText(200);
  // 79 single bytes plus a two-byte HAN would end at byte 81. The expected result of only the 79 x
  // shows that GetText leaves the character out whole rather than cutting it.
  std::string text = std::string(79, 'x') + kHan + "tail";
  box_.SetText(text.c_str());
  char buffer[ChatBox::kTextBytes + 1];
  box_.GetText(buffer);
  EXPECT_EQ(std::string(buffer), std::string(79, 'x'));
}

TEST_F(ChatBoxTest, TheConsoleTakesTheRecordsFields) {
  const Console& console = box_.GetConsole();
  // Capacity 8 comes from the description's wCapacity, and the position starts at 0.
  EXPECT_EQ(console.GetCapacity(), 8);
  EXPECT_EQ(console.GetPos(), 0u);
  EXPECT_EQ(box_.GetLimitText(), 56u);
}

}  // namespace
