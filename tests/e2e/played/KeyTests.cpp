// The keys of play, as a person presses them: each window key opens its
// window and closes it again (and each button of the bar likewise), F1 asks
// for help, F5-F7 turn the camera, F9 writes a screenshot, and Enter opens
// the chat line, whose first character chooses what the line does.
#include <algorithm>
#include <filesystem>
#include <string>

#include "PlayedSession.h"

namespace played {
namespace {


struct WindowKey {
  const char* name;
  int key;
  std::uint32_t window;
  std::uint32_t button;  // its button on the bar
};
constexpr WindowKey kWindowKeys[] = {
    {"bag", 'i', ui::kBag, 21},
    {"status", 's', ui::kStatus, 11},
    {"magic-book", 'm', ui::kMagicBook, 31},
    {"map", key::kTab, ui::kMap, 41},
    {"party", 'p', ui::kParty, 51},
    {"options", 'o', ui::kOptions, 71},
    {"options-by-escape", key::kEscape, ui::kOptions, 71},
};

// True when the bytes of a request hold `text`.
bool Holds(const peers::Bytes& fields, const std::string& text) {
  return std::search(fields.begin(), fields.end(), text.begin(), text.end()) != fields.end();
}

class KeyTest : public PlayedTest {
 protected:
  // Enter, the line typed, Enter: what a person does to say something.
  void SayLine(const std::string& line, const std::string& name) {
    Press(key::kReturn);
    // Typing starts once the line shows: text sent before goes to the world.
    ASSERT_TRUE(WaitUntil([&] { return ShareNear(view().Peek(name), layout().Window(ui::kChatLine), 0x000000, 40) > 0.6; },
                          seconds(5)))
        << "the chat line did not open";
    ASSERT_TRUE(game().Type(line));
    // The typed text shows on the chat line before it is sent.
    EXPECT_TRUE(WaitUntil([&] { return LightPixels(view().Peek(name), layout().Window(ui::kChatLine)) > 30; },
                          seconds(5)))
        << "the typed line does not show";
    Press(key::kReturn);
  }
};

TEST_F(KeyTest, EachWindowKeyOpensItsWindowAndClosesItAgain) {
  for (const WindowKey& entry : kWindowKeys) {
    SCOPED_TRACE(entry.name);
    const std::string name = std::string("keys-") + entry.name;
    Press(entry.key);
    EXPECT_TRUE(WindowShows(entry.window, true, name + "-open")) << "did not open";
    Press(entry.key);
    EXPECT_TRUE(WindowShows(entry.window, false, name + "-closed")) << "did not close";
  }
}

TEST_F(KeyTest, EachButtonOfTheBarOpensItsWindowAndClosesItAgain) {
  for (const WindowKey& entry : kWindowKeys) {
    if (entry.key == key::kEscape) continue;
    SCOPED_TRACE(entry.name);
    const std::string name = std::string("bar-") + entry.name;
    const Spot button = layout().Centre(ui::kBar, entry.button);
    Click(button);
    EXPECT_TRUE(WindowShows(entry.window, true, name + "-open")) << "did not open";
    Click(button);
    EXPECT_TRUE(WindowShows(entry.window, false, name + "-closed")) << "did not close";
  }
}

TEST_F(KeyTest, F1AsksForHelpAndF5ToF7TurnTheCamera) {
  Press(key::F(1));
  EXPECT_TRUE(WindowShows(ui::kHelp, true, "keys-f1-help")) << "no help";
  view().Snapshot("keys-f1-help");
  Click({400, 470});  // a click on the land closes the dialogue
  Picture last = view().Snapshot("keys-f5-f7-before");
  for (int view_key : {6, 7, 5}) {
    SCOPED_TRACE(view_key);
    Press(key::F(view_key));
    const std::string name = "keys-f" + std::to_string(view_key);
    std::size_t changed = 0;
    EXPECT_TRUE(WaitUntil([&] { return (changed = ChangedPixels(last, view().Peek(name), {0, 0, 800, 380}, 24)) > 20000; },
                          seconds(10)))
        << "the view did not change: " << changed << " pixels (" << name << ".png)";
    last = view().Snapshot(name);
  }
}

TEST_F(KeyTest, F9WritesAScreenshotAndSaysSo) {
  namespace fs = std::filesystem;
  const fs::path capture = run().folder() / "Capture0.bmp";
  Press(key::F(9));
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(capture) && fs::file_size(capture) > 800u * 600u; }, seconds(5)))
      << capture;
  const Picture said = view().Snapshot("keys-f9-captured");
  EXPECT_GT(LightPixels(said, kChatLines), 100u) << "the capture is not told in the chat";
}

TEST_F(KeyTest, TheChatLineTalksWhispersShoutsTalksToThePartyAndWaves) {
  struct Line {
    const char* typed;
    std::uint16_t request;
    const char* sent;
  };
  constexpr Line kLines[] = {
      {"hello there", request::kChat, "hello there"},
      {"@Tobin psst", request::kWhisper, "Tobin"},
      {"!hear me", request::kShout, "hear me"},
      {"+to the party", request::kPartyChat, "to the party"},
      {"*wave", request::kMotion, ""},
  };
  for (const Line& line : kLines) {
    SCOPED_TRACE(line.typed);
    const std::size_t before = run().CountOf(line.request);
    SayLine(line.typed, std::string("chat-") + std::to_string(&line - kLines));
    ASSERT_TRUE(Asked(line.request, before)) << "nothing was sent";
    EXPECT_TRUE(Holds(run().LastFields(line.request), line.sent));
    Pause(milliseconds(500));
  }
  std::size_t lit = 0;
  EXPECT_TRUE(WaitUntil([&] { return (lit = LightPixels(view().Peek("chat-said"), kChatLines)) > 500; }, seconds(5)))
      << "the lines and the answers in the chat: " << lit << " light pixels (chat-said.png)";
  view().Snapshot("chat-said");
}

TEST_F(KeyTest, ASlashStartsAnOperatorCommandOnlyWithOpOn) {
  const std::size_t before = run().CountOf(request::kAdminNotice);
  SayLine("/Msg all quiet", "chat-operator-off");
  Pause(seconds(1));
  EXPECT_EQ(run().CountOf(request::kAdminNotice), before) << "a command without OpON";
  FreshGame({{"OpON", "1"}});
  RenewAfterThisCase();
  SayLine("/Msg all quiet", "chat-operator-on");
  ASSERT_TRUE(Asked(request::kAdminNotice, 0)) << "no command with OpON";
  EXPECT_TRUE(Holds(run().LastFields(request::kAdminNotice), "all quiet"));
  Pause(milliseconds(500));
  view().Snapshot("chat-operator-on");
}

}  // namespace
}  // namespace played
