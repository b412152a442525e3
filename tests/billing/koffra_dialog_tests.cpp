// The login program run in-process against the fake billing server: logging
// in, starting and watching the game, the server's answers and notices, the
// failures that end the program, and the guards against a second login or a
// second game.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "KoffraHarness.h"
#include "KoffraTemplate.h"
#include "file_text.h"
#include "platform/app/edit_control.h"
#include "platform/sys/debug.h"
#include "platform/win/clipboard.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

namespace billing::testing {
namespace {

namespace win = plat::win;
using koffra::KoffraDlg;
using peers::Bytes;
using Texts = std::vector<std::string>;

// The application number that each login frame these tests check must carry.
constexpr std::uint16_t kApplication = KoffraHarness::kApplication;

// Reads whether the Connect button can be clicked, finding it through the dialog's item id.
bool ConnectEnabled() { return win::IsEnabled(KoffraHarness::Dialog()->GetDlgItem(koffra::id::kConnect)->Handle()); }

// Its condition is always true, so this step acts as soon as it is reached, sending the Exit
// command straight to the dialog instead of clicking the button.
Step ClickExit() {
  return {[] { return true; }, [] { KoffraHarness::Dialog()->SendMessage(win::msg::kCommand, koffra::id::kExit, 0); }};
}

// Each test gets its own harness with a folder, a fake billing server and the dialog; each step
// handed to Run pairs a condition with the action to take once it holds, and Run returns the code
// the program ended with.
class KoffraDialogTest : public ::testing::Test {
 protected:
  // Waits for the script to have run, which means the program has handled
  // everything the server sent before its last expectation.
  std::function<bool()> ServerDone() {
    // A timeout of 0 makes this a poll, so the condition never holds the loop up while the script
    // is still running.
    return [this] { return h_.server.WaitUntilDone(0); };
  }
  Bytes Received() { return h_.server.received(); }

  KoffraHarness h_;
};

// The server checks the login for kim, answers result 0 with billing id 42, then pings and expects
// the dummy answer; the program must end with code 0 after showing one box.
TEST_F(KoffraDialogTest, ALoginStartsTheGameAnswersPingsAndNoticeTwoEndsTheGameAndTheProgram) {
  h_.server.ExpectLogIn(kApplication, "kim", "secret")
      .SendLoginResult(0, 42)
      .SendPing()
      .ExpectDummy();
  // Everything queued after Hold waits for Release, which the last step calls once the game is up,
  // so notice 2 reaches the program only while the game runs.
  h_.server.Hold();
  h_.server.SendNotice(2);
  ASSERT_TRUE(h_.server.Start(peers::ProcessLoopbackAddress()));

  auto user = [] { return KoffraHarness::Dialog()->GetDlgItem(koffra::id::kUserId); };
  auto password = [] { return KoffraHarness::Dialog()->GetDlgItemAs<plat::app::EditControl>(koffra::id::kPassword); };
  bool disabled_while_playing = false;
  std::string password_shown;
  const int code = h_.Run({
      // Typed as a person would: the user id edit has the focus when the dialog shows.
      {[&] { return KoffraHarness::DialogShows() && win::GetFocus() == user()->Handle(); },
       [] { win::InjectText("kim"); }},
      {[&] { return user()->GetText() == "kim"; }, [] { KoffraHarness::PressKey(win::vk::kTab); }},
      {[&] { return win::GetFocus() == password()->Handle(); }, [] { win::InjectText("secret"); }},
      {[&] { return password()->GetText() == "secret"; },
       [&] {
         // Taken before Enter, while the edit still holds the typed password; six characters show
         // as six stars.
         password_shown = password()->DisplayedText();
         KoffraHarness::PressKey(win::vk::kReturn);
       }},
      {[&] { return h_.GameStarted(); },
       [&] {
         // Checked at the moment the game is seen running: the dialog must be disabled while the
         // game plays.
         disabled_while_playing = !win::IsEnabled(KoffraHarness::Dialog()->Handle());
         h_.server.Release();
         h_.StartTicking();
       }},
  });

  EXPECT_EQ(code, 0);
  EXPECT_TRUE(h_.server.WaitUntilDone(5000));
  EXPECT_TRUE(h_.server.succeeded()) << h_.server.failure();
  // The game gets the user id, the word billing and the billing id from the login result.
  EXPECT_EQ(h_.GameArguments(), (Texts{"kim", "billing", "42"}));
  EXPECT_TRUE(disabled_while_playing);
  EXPECT_EQ(h_.boxes, Texts{"M11"});
  // The password is shown as stars and never written anywhere.
  EXPECT_EQ(password_shown, "******");
  for (const std::string& line : h_.debug_lines) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(KoffraDialogTest, QuittingLeavesTheGameRunningAndTakesTheConnectionAlong) {
  h_.server.ExpectAnyLogIn().SendLoginResult(0, 3);
  h_.server.Hold();
  h_.server.SendNotice(1);
  ASSERT_TRUE(h_.server.Start(peers::ProcessLoopbackAddress()));
  const int code = h_.Run({
      {KoffraHarness::DialogShows, [] { KoffraHarness::LogIn("u", "p"); }},
      {[&] { return h_.GameStarted(); }, [&] { h_.server.Release(); }},
  });
  // Notice 1 ends the program with -1 and box M7, while the game it started keeps running.
  EXPECT_EQ(code, -1);
  EXPECT_EQ(h_.boxes, Texts{"M7"});
  EXPECT_TRUE(h_.GameAlive());
  // The game holds no copy of the billing connection: it ends with the program.
  EXPECT_TRUE(h_.server.WaitUntilEnded(5000));
  EXPECT_TRUE(h_.server.client_closed());
}

// Each way of ending the game ends the program with 0 and no box; the billing id 0xFFFFFFFF, read
// as a signed 32-bit number, becomes -1.
TEST(KoffraRunTest, TheProgramEndsWhenTheGameEndsHoweverItEnds) {
  for (const GameEnd end : {GameEnd::kWhenTold, GameEnd::kKillsItself}) {
    SCOPED_TRACE(end == GameEnd::kWhenTold ? "the game ends" : "the game is killed");
    KoffraHarness h;
    h.WriteGame(end);
    h.server.ExpectAnyLogIn().SendLoginResult(0, 0xFFFFFFFF);
    ASSERT_TRUE(h.server.Start(peers::ProcessLoopbackAddress()));
    const int code = h.Run({
        {KoffraHarness::DialogShows, [] { KoffraHarness::LogIn("lee", "pw"); }},
        {[&] { return h.GameStarted(); },
         [&] {
           h.EndGame();
           h.StartTicking();
         }},
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(h.boxes.empty());
    // The billing id goes as a signed decimal.
    EXPECT_EQ(h.GameArguments(), (Texts{"lee", "billing", "-1"}));
  }
}

// Results with a message show exactly that box and the others show none; either way the dialog
// stays at kLoginSent, with Connect disabled and no game started.
TEST(KoffraRunTest, LoginResultsShowTheirMessagesAndLeaveConnectDisabled) {
  const struct {
    std::uint8_t result;
    Texts boxes;
  } kCases[] = {
      {1, {"M2"}},   {2, {"M3"}},   {4, {"M5"}},   {5, {"M6"}},   {6, {"M7"}}, {7, {"M13"}}, {8, {"M14"}},
      {9, {"M15"}},  {16, {"M16"}}, {17, {"M17"}}, {10, {}},      {12, {}},    {15, {}},     {18, {}},
      {255, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    KoffraHarness h;
    // The server is done only once the ping after the result has been answered, and the step also
    // waits for the expected number of boxes, which for silent results is zero from the start.
    h.server.ExpectAnyLogIn().SendLoginResult(c.result, 9).SendPing().ExpectDummy();
    ASSERT_TRUE(h.server.Start(peers::ProcessLoopbackAddress()));
    bool connect_enabled = true;
    KoffraDlg::Stage stage = KoffraDlg::Stage::kOpening;
    const int code = h.Run({
        {KoffraHarness::DialogShows, [] { KoffraHarness::LogIn("u", "p"); }},
        // The ping is answered at once, the result taken up just after.
        {[&] { return h.server.WaitUntilDone(0) && h.boxes.size() == c.boxes.size(); },
         [&] {
           connect_enabled = ConnectEnabled();
           stage = KoffraHarness::Dialog()->stage();
         }},
        ClickExit(),
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(h.server.succeeded()) << h.server.failure();
    EXPECT_EQ(h.boxes, c.boxes);
    EXPECT_FALSE(connect_enabled);
    EXPECT_EQ(stage, KoffraDlg::Stage::kLoginSent);
    EXPECT_FALSE(h.GameStarted());
  }
}

// Opens a descriptor without close-on-exec, as a shell might leave one open, and requires it to be
// above the standard three so it would show in the game's list if it were passed on.
TEST_F(KoffraDialogTest, TheGameInheritsOnlyStandardInputOutputAndError) {
  // What a shell may leave open for its programs; the dialog's own font
  // files are open too by the time the game starts.
  const int inherited = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(inherited, 3);
  // The descriptor-listing program stands in for the game, so the started game writes what it
  // inherited to quorl-fds.txt in the harness folder.
  std::filesystem::copy_file(FD_LIST_GAME_PATH, h_.dir / "Quorl.dat",
                             std::filesystem::copy_options::overwrite_existing);
  h_.server.ExpectLogIn(kApplication, "kim", "secret").SendLoginResult(0, 42);
  ASSERT_TRUE(h_.server.Start(peers::ProcessLoopbackAddress()));
  // That program renames its file into place only after writing it in full, so the file's
  // existence means the list is complete.
  const int code = h_.Run({
      {KoffraHarness::DialogShows, [] { KoffraHarness::LogIn("kim", "secret"); }},
      {[&] { return std::filesystem::exists(h_.dir / "quorl-fds.txt"); }, [&] { h_.StartTicking(); }},
  });
  ::close(inherited);
  EXPECT_EQ(code, 0);
  std::istringstream descriptors(ReadFileText(h_.dir / "quorl-fds.txt"));
  int count = 0;
  // Every number listed must be 0, 1 or 2; the count check keeps an empty list from passing.
  for (std::string fd; std::getline(descriptors, fd); ++count) {
    EXPECT_LT(std::stoi(fd), 3) << "descriptor " << fd << " reached the game";
  }
  EXPECT_GT(count, 0);
}

// Result 3 asks a yes-or-no question (M4); Yes sends the forced disconnect, the server's notice 0
// then shows M10 and gives Connect back, and a second login with another password is accepted.
TEST_F(KoffraDialogTest, AnotherSessionIsEndedOnlyWhenThePlayerSaysYesAndNoticeZeroAllowsANewLogin) {
  h_.answers = {plat::sys::MessageBoxResult::kYes};
  h_.server.ExpectLogIn(kApplication, "u", "p")
      .SendLoginResult(3, 0)
      .ExpectForceDisconnect()
      .SendNotice(0)
      .ExpectLogIn(kApplication, "u", "p2")
      .SendPing()
      .ExpectDummy();
  ASSERT_TRUE(h_.server.Start(peers::ProcessLoopbackAddress()));
  bool connect_after_notice = false;
  const int code = h_.Run({
      {KoffraHarness::DialogShows, [] { KoffraHarness::LogIn("u", "p"); }},
      {[&] { return h_.boxes.size() == 2; },
       [&] {
         connect_after_notice = ConnectEnabled();
         KoffraHarness::LogIn("u", "p2");
       }},
      {ServerDone(), [] {}},
      ClickExit(),
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(h_.server.succeeded()) << h_.server.failure();
  EXPECT_EQ(h_.boxes, (Texts{"M4", "M10"}));
  // The first box must have offered Yes and No rather than OK alone.
  EXPECT_EQ(h_.box_buttons[0], plat::sys::MessageBoxButtons::kYesNo);
  EXPECT_TRUE(connect_after_notice) << "notice 0 must give the Connect button back";
}

// While a box waits, the loop goes on: the server's ping is answered, and
// keys typed meanwhile go to the box, never to the login's edits.
TEST_F(KoffraDialogTest, APingIsAnsweredWhileABoxWaitsAndKeysTypedMeanwhileStayOutOfTheDialog) {
  // real_boxes shows the boxes for real, and open_boxes counts those showing at a given moment.
  h_.real_boxes = true;
  // The ping waits until the box is open, so it can only be answered while the box waits.
  h_.server.Hold();
  h_.server.SendPing().ExpectDummy();
  ASSERT_TRUE(h_.server.Start(peers::ProcessLoopbackAddress()));
  bool box_open_when_answered = false;
  bool owner_disabled = false;
  std::string password;
  h_.Run({
      // A user id one character too long: the login says so in a box.
      {KoffraHarness::DialogShows, [] { KoffraHarness::LogIn(std::string(22, 'i'), "p"); }},
      {[&] { return h_.open_boxes == 1; }, [&] { h_.server.Release(); }},
      {ServerDone(),
       [&] {
         box_open_when_answered = h_.open_boxes == 1;
         owner_disabled = !win::IsEnabled(KoffraHarness::Dialog()->Handle());
         // Typed while the box has the keys; Escape then closes it.
         win::InjectText("XYZ");
         KoffraHarness::PressKey(win::vk::kEscape);
       }},
      {[&] { return h_.open_boxes == 0; },
       [&] { password = KoffraHarness::Dialog()->GetDlgItemText(koffra::id::kPassword); }},
      ClickExit(),
  });
  EXPECT_TRUE(h_.server.succeeded()) << h_.server.failure();
  EXPECT_TRUE(box_open_when_answered);
  EXPECT_TRUE(owner_disabled);
  EXPECT_EQ(h_.boxes.size(), 1u);
  // The password edit still holds p, so none of XYZ reached it.
  EXPECT_EQ(password, "p");
  // The server received only the dummy answer, so the refused id never produced a login frame.
  EXPECT_EQ(Received(), peers::DummyFrame());
}

// A box raised by the server's own message (a refused login) waits with the
// socket still read: the pings that come meanwhile are answered at once, not
// all together when the box is closed.
TEST_F(KoffraDialogTest, PingsAreAnsweredWhileABoxRaisedByTheServerWaits) {
  // Hold comes after the refusal, so both pings are sent only once its box is open; the server is
  // done only when both dummy answers have come back, and that must happen while the box is still
  // showing.
  h_.real_boxes = true;
  h_.server.ExpectAnyLogIn().SendLoginResult(2, 0).Hold();
  h_.server.SendPing().ExpectDummy().SendPing().ExpectDummy();
  ASSERT_TRUE(h_.server.Start(peers::ProcessLoopbackAddress()));
  bool box_open_when_answered = false;
  h_.Run({
      {KoffraHarness::DialogShows, [] { KoffraHarness::LogIn("u", "p"); }},
      {[&] { return h_.open_boxes == 1; }, [&] { h_.server.Release(); }},
      {ServerDone(),
       [&] {
         box_open_when_answered = h_.open_boxes == 1;
         KoffraHarness::PressKey(win::vk::kEscape);
       }},
      {[&] { return h_.open_boxes == 0; }, [] {}},
      ClickExit(),
  });
  EXPECT_TRUE(h_.server.succeeded()) << h_.server.failure();
  EXPECT_TRUE(box_open_when_answered) << "the pings waited for the box";
  EXPECT_EQ(h_.boxes.size(), 1u);
  // On the wire: the login, then one dummy answer for each ping.
  EXPECT_EQ(Received(), peers::Concat({peers::LogInFrame(kApplication, "u", "p"), peers::DummyFrame(), peers::DummyFrame()}));
}

// Answering No to result 3's question sends no forced disconnect: the server gets only the login
// and the ping's answer, and Connect stays disabled.
TEST_F(KoffraDialogTest, AnsweringNoSendsNothingAndConnectStaysDisabled) {
  h_.answers = {plat::sys::MessageBoxResult::kNo};
  h_.server.ExpectAnyLogIn().SendLoginResult(3, 0).SendPing().ExpectDummy();
  ASSERT_TRUE(h_.server.Start(peers::ProcessLoopbackAddress()));
  bool connect_enabled = true;
  h_.Run({
      {KoffraHarness::DialogShows, [] { KoffraHarness::LogIn("u", "p"); }},
      // The ping is answered at once, the result's question just after.
      {[&] { return h_.server.WaitUntilDone(0) && h_.boxes.size() == 1; },
       [&] { connect_enabled = ConnectEnabled(); }},
      ClickExit(),
  });
  EXPECT_EQ(h_.boxes, Texts{"M4"});
  EXPECT_FALSE(connect_enabled);
  EXPECT_EQ(Received(), peers::Concat({peers::LogInFrame(kApplication, "u", "p"), peers::DummyFrame()}));
}

// 21 characters is the longest accepted: a 22-character user id brings M2 and a 22-character
// password brings M3, and neither reaches the server, whose script expects only the login with 21
// and 21.
TEST_F(KoffraDialogTest, AUserIdOrPasswordOf22CharactersIsRefusedAndOneOf21IsSent) {
  const std::string id21(21, 'i');
  const std::string pw21(21, 'p');
  h_.server.ExpectLogIn(kApplication, id21, pw21).SendPing().ExpectDummy();
  ASSERT_TRUE(h_.server.Start(peers::ProcessLoopbackAddress()));
  h_.Run({
      {KoffraHarness::DialogShows, [&] { KoffraHarness::LogIn(id21 + "i", pw21); }},
      {[&] { return h_.boxes.size() == 1; }, [&] { KoffraHarness::LogIn(id21, pw21 + "p"); }},
      {[&] { return h_.boxes.size() == 2; }, [&] { KoffraHarness::LogIn(id21, pw21); }},
      {ServerDone(), [] {}},
      ClickExit(),
  });
  EXPECT_TRUE(h_.server.succeeded()) << h_.server.failure();
  EXPECT_EQ(h_.boxes, (Texts{"M2", "M3"}));
}

// Enter is pressed right after the login, then again together with the Connect command once the
// stage is kLoginSent; the wire still shows one login frame followed by the dummy answer.
TEST_F(KoffraDialogTest, ASecondLoginCannotBeSentWhileOneIsPending) {
  h_.server.ExpectAnyLogIn().SendPing().ExpectDummy();
  ASSERT_TRUE(h_.server.Start(peers::ProcessLoopbackAddress()));
  h_.Run({
      {KoffraHarness::DialogShows,
       [] {
         KoffraHarness::LogIn("u", "p");
         KoffraHarness::PressKey(win::vk::kReturn);
       }},
      {[] { return KoffraHarness::Dialog()->stage() == KoffraDlg::Stage::kLoginSent; },
       [] {
         // Neither Enter nor the button itself logs in again.
         KoffraHarness::PressKey(win::vk::kReturn);
         KoffraHarness::Dialog()->SendMessage(win::msg::kCommand, koffra::id::kConnect, 0);
       }},
      {ServerDone(), [] {}},
      ClickExit(),
  });
  EXPECT_EQ(Received(), peers::Concat({peers::LogInFrame(kApplication, "u", "p"), peers::DummyFrame()}));
}

// Two success results arrive before the ping; only the first starts the game, with billing id 1,
// and ending that game ends the program with 0.
TEST_F(KoffraDialogTest, ASecondSuccessfulResultStartsNoSecondGame) {
  h_.server.ExpectAnyLogIn().SendLoginResult(0, 1).SendLoginResult(0, 2).SendPing().ExpectDummy();
  ASSERT_TRUE(h_.server.Start(peers::ProcessLoopbackAddress()));
  const int code = h_.Run({
      {KoffraHarness::DialogShows, [] { KoffraHarness::LogIn("u", "p"); }},
      {[&] { return h_.server.WaitUntilDone(0) && h_.GameStarted(); },
       [&] {
         h_.EndGame();
         h_.StartTicking();
       }},
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(h_.GameStarts(), 1);
  EXPECT_EQ(h_.GameArguments(), (Texts{"u", "billing", "1"}));
}

// With Quorl.dat gone the game cannot start: the program shows box M8, ends with 0 and closes the
// connection, which the server sees.
TEST_F(KoffraDialogTest, AGameThatCannotStartIsReportedAndTheProgramEnds) {
  h_.RemoveFile("Quorl.dat");
  h_.server.ExpectAnyLogIn().SendLoginResult(0, 1);
  ASSERT_TRUE(h_.server.Start(peers::ProcessLoopbackAddress()));
  const int code = h_.Run({{KoffraHarness::DialogShows, [] { KoffraHarness::LogIn("u", "p"); }}});
  EXPECT_EQ(code, 0);
  EXPECT_EQ(h_.boxes, Texts{"M8"});
  // Disconnected: the server sees the client go.
  EXPECT_TRUE(h_.server.WaitUntilEnded(5000));
  EXPECT_TRUE(h_.server.client_closed());
}

// Each case gives the server one way to end the program, and texts is how many message texts are
// written; closing gives 0 with M12, while notice 1 and both bad frame lengths give -1, the broken
// stream naming its code RECV.
TEST(KoffraRunTest, TheServerEndsTheProgramByClosingByNoticeOneOrByABrokenStream) {
  const struct {
    const char* name;
    std::function<void(peers::FakeBillingServer&)> script;
    int texts;
    int code;
    Texts boxes;
  } kCases[] = {
      {"closed", [](peers::FakeBillingServer& s) { s.Close(); }, 20, 0, {"M12"}},
      {"notice 1", [](peers::FakeBillingServer& s) { s.SendNotice(1); }, 20, -1, {"M7"}},
      {"a length no frame can have", [](peers::FakeBillingServer& s) { s.Send(peers::FrameWithLength(0, {})); }, 20,
       -1, {"M7 (Code : RECV)"}},
      // With MSG0 to MSG5 only, the box for MSG7 has just the code's words.
      {"a length no frame can have, few texts",
       [](peers::FakeBillingServer& s) { s.Send(peers::FrameWithLength(9000, {})); }, 6, -1, {" (Code : RECV)"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    KoffraHarness h;
    h.WriteTexts(c.texts);
    c.script(h.server);
    ASSERT_TRUE(h.server.Start(peers::ProcessLoopbackAddress()));
    // With no steps, the program runs until the server's side of the script ends it.
    EXPECT_EQ(h.Run({}), c.code);
    EXPECT_EQ(h.boxes, c.boxes);
  }
}

// The harness server is never started, so nothing listens at its address.
TEST_F(KoffraDialogTest, AnUnreachableServerShowsConnectAndQuitsWithMinusOne) {
  // Nothing listens at the address.
  EXPECT_EQ(h_.Run({}), -1);
  EXPECT_EQ(h_.boxes, Texts{"M0 (Code : CONNECT)"});
}

// Code 4: the box, then the library's disconnect, then the quit. Each is
// written down with whether the program had already posted its quit.
TEST(KoffraRunTest, AFailedConnectionShowsItsBoxThenDisconnectsThenQuits) {
  // The fake library's connect always reports error code 4, and its disconnect writes
  // Murrel_Disconnect to the debug output, which the hook below catches.
  KoffraHarness h;
  h.LinkLibrary(CONNECT_FAILING_MURREL_PATH);
  Texts seen;
  // Marks each event with whether the dialog had already reached kQuitting; the expected list
  // carries no marks, so the box and the disconnect must both come before the quit.
  auto note = [&seen](const std::string& what) {
    const KoffraDlg* dialog = KoffraHarness::Dialog();
    const bool quitting = dialog != nullptr && dialog->stage() == KoffraDlg::Stage::kQuitting;
    seen.push_back(what + (quitting ? " after the quit" : ""));
  };
  plat::sys::SetMessageBoxHook([&](const plat::sys::MessageBoxRequest& box) {
    note("box " + box.text);
    // Answers the box with its default so the run needs no person.
    return plat::sys::DefaultAnswer(box);
  });
  plat::sys::SetDebugOutputHook([&](std::string_view line) {
    if (line.find("Murrel_Disconnect") != std::string_view::npos) note("disconnect");
  });
  EXPECT_EQ(h.Run({}), -1);
  EXPECT_EQ(seen, (Texts{"box M0 (Code : CONNECT)", "disconnect"}));
}

// Each case takes away the application number in a different way; the program must show M1 and end
// with 0 without using the library.
TEST(KoffraRunTest, WithoutAnApplicationNumberTheProgramSaysSoAndQuitsWithoutTheLibrary) {
  const struct {
    const char* name;
    std::function<void(KoffraHarness&)> setup;
  } kCases[] = {
      {"no Patch.ini", [](KoffraHarness& h) { h.RemoveFile("Patch.ini"); }},
      {"no registry file", [](KoffraHarness& h) { h.RemoveFile("Registry.reg"); }},
      {"no AppID", [](KoffraHarness& h) { h.WriteApplication("\"Other\"=dword:00000007"); }},
      {"AppID not a number", [](KoffraHarness& h) { h.WriteApplication("\"AppID\"=\"7\""); }},
      {"AppID 0", [](KoffraHarness& h) { h.WriteApplication("\"AppID\"=dword:00000000"); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    KoffraHarness h;
    c.setup(h);
    // Were the library loaded, its absence would be reported too.
    h.RemoveFile("Murrel.dll");
    EXPECT_EQ(h.Run({}), 0);
    EXPECT_EQ(h.boxes, Texts{"M1"});
  }
}

// Without Murrel.dll the program names the library in M7 and ends with -1 before any step runs;
// with the partial library, which reports itself connected at once but has no SendLogIn, the first
// login names the missing export.
TEST(KoffraRunTest, AMissingLibraryOrExportIsReportedAndNeverCalled) {
  {
    SCOPED_TRACE("no library");
    KoffraHarness h;
    h.RemoveFile("Murrel.dll");
    EXPECT_EQ(h.Run({}), -1);
    EXPECT_EQ(h.boxes, Texts{"M7 (Murrel.dll)"});
  }
  {
    SCOPED_TRACE("a library without SendLogIn");
    KoffraHarness h;
    h.LinkLibrary(PARTIAL_MURREL_PATH);
    EXPECT_EQ(h.Run({{KoffraHarness::DialogShows, [] { KoffraHarness::LogIn("u", "p"); }}}), -1);
    EXPECT_EQ(h.boxes, Texts{"M7 (Murrel.dll: SendLogIn)"});
  }
}

// The held server sends nothing, so Escape or the Exit command alone ends the run, with code 0 and
// no box.
TEST(KoffraRunTest, ExitAndEscapeEndTheProgramWithCodeZero) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Exit");
    KoffraHarness h;
    h.server.Hold();
    ASSERT_TRUE(h.server.Start(peers::ProcessLoopbackAddress()));
    const int code = h.Run({{KoffraHarness::DialogShows, [escape] {
                               if (escape) {
                                 KoffraHarness::PressKey(win::vk::kEscape);
                               } else {
                                 KoffraHarness::Dialog()->SendMessage(win::msg::kCommand, koffra::id::kExit, 0);
                               }
                             }}});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(h.boxes.empty());
    h.server.Release();
  }
}

// A fake xdg-open, on a PATH holding only its folder, writes its arguments one to a line and moves
// the file into place so it appears whole; the real PATH is put back after the run.
TEST_F(KoffraDialogTest, JoinOpensTheAccountPageInTheBrowser) {
  std::filesystem::create_directory(h_.dir / "bin");
  WriteFileText(h_.dir / "bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > opened.tmp\n/bin/mv opened.tmp opened.txt\n");
  ::chmod((h_.dir / "bin/xdg-open").c_str(), 0755);
  const char* path = std::getenv("PATH");
  const std::string saved_path = path != nullptr ? path : "";
  ::setenv("PATH", (h_.dir / "bin").c_str(), 1);
  h_.server.Hold();
  ASSERT_TRUE(h_.server.Start(peers::ProcessLoopbackAddress()));
  const int code = h_.Run({
      {KoffraHarness::DialogShows,
       [] { KoffraHarness::Dialog()->SendMessage(win::msg::kCommand, koffra::id::kJoin, 0); }},
      {[&] { return std::filesystem::exists(h_.dir / "opened.txt"); }, [] {}},
      ClickExit(),
  });
  ::setenv("PATH", saved_path.c_str(), 1);
  h_.server.Release();
  EXPECT_EQ(code, 0);
  // The opener was given only the join page address.
  EXPECT_EQ(ReadFileText(h_.dir / "opened.txt"), koffra::JoinPageAddress() + "\n");
}

// With no opener the PATH folder is empty; in the other case the opener exits with 3. Either way
// one information box names the page and the reason, and the program still ends with 0.
TEST_F(KoffraDialogTest, JoinSaysSoInABoxWhenThePageCannotBeOpened) {
  const struct {
    const char* name;
    const char* opener;  // the xdg-open script, or null for none on PATH
    const char* why;
  } kCases[] = {
      {"no opener", nullptr, "xdg-open not found"},
      {"the opener fails", "#!/bin/sh\nexit 3\n", "failed with code 3"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    KoffraHarness h;
    std::filesystem::create_directory(h.dir / "bin");
    if (c.opener != nullptr) {
      WriteFileText(h.dir / "bin/xdg-open", c.opener);
      ::chmod((h.dir / "bin/xdg-open").c_str(), 0755);
    }
    const char* path = std::getenv("PATH");
    const std::string saved_path = path != nullptr ? path : "";
    ::setenv("PATH", (h.dir / "bin").c_str(), 1);
    h.server.Hold();
    ASSERT_TRUE(h.server.Start(peers::ProcessLoopbackAddress()));
    const int code = h.Run({
        {KoffraHarness::DialogShows,
         [&] {
           h.StartTicking();
           KoffraHarness::Dialog()->SendMessage(win::msg::kCommand, koffra::id::kJoin, 0);
         }},
        {[&] { return !h.boxes.empty(); }, [] {}},
        ClickExit(),
    });
    ::setenv("PATH", saved_path.c_str(), 1);
    h.server.Release();
    EXPECT_EQ(code, 0);
    ASSERT_EQ(h.boxes.size(), 1u);
    EXPECT_NE(h.boxes[0].find(koffra::JoinPageAddress()), std::string::npos) << h.boxes[0];
    EXPECT_NE(h.boxes[0].find(c.why), std::string::npos) << h.boxes[0];
    EXPECT_EQ(h.box_icons[0], plat::sys::MessageBoxIcon::kInformation);
  }
}

// Holds Control down around the key so the edit sees a Ctrl shortcut.
void PressWithControl(int key) {
  win::InjectKey(win::vk::kControl, true);
  KoffraHarness::PressKey(key);
  win::InjectKey(win::vk::kControl, false);
}

// The user id is copied, cut and pasted into the password; then, with other text on the clipboard,
// the password is copied and cut, and both must leave the clipboard and the password as they were.
TEST_F(KoffraDialogTest, TheEditsCopyCutAndPasteThroughTheClipboardButThePasswordNeverLeaves) {
  const std::string kText = "\xC7\xD1\xB1\xDB" "kim";  // two Korean letters and "kim", code page 949
  h_.server.Hold();
  ASSERT_TRUE(h_.server.Start(peers::ProcessLoopbackAddress()));
  auto dialog = [] { return KoffraHarness::Dialog(); };
  auto edit = [&](std::uint16_t id) { return dialog()->GetDlgItem(id); };
  std::string desktop_text;
  std::string clipboard_after_password;
  std::string password_after;
  const int code = h_.Run({
      {[&] { return KoffraHarness::DialogShows() && win::GetFocus() == edit(koffra::id::kUserId)->Handle(); },
       [&] {
         dialog()->SetDlgItemText(koffra::id::kUserId, kText);
         dialog()->GotoDlgCtrl(edit(koffra::id::kUserId));  // selects it all
         PressWithControl('C');
       }},
      {[&] { return win::GetClipboardText() == kText; },
       [&] {
         // SDL reads the desktop clipboard and returns UTF-8, while the program's own clipboard
         // call returns the code page 949 bytes.
         char* utf8 = SDL_GetClipboardText();
         desktop_text = utf8 != nullptr ? utf8 : "";
         SDL_free(utf8);
         // Cutting the whole selection must leave the user id empty.
         PressWithControl('X');
       }},
      {[&] { return edit(koffra::id::kUserId)->GetText().empty(); },
       [&] {
         dialog()->GotoDlgCtrl(edit(koffra::id::kPassword));
         PressWithControl('V');
       }},
      {[&] { return edit(koffra::id::kPassword)->GetText() == kText; },
       [&] {
         // A known text goes on the clipboard first, so a copy or cut from the password would show
         // as a change.
         win::SetClipboardText("other");
         dialog()->GotoDlgCtrl(edit(koffra::id::kPassword));
         PressWithControl('C');
         PressWithControl('X');
         // End and then a typed z show that the keys were handled; the text before the z shows
         // whether the cut removed anything.
         KoffraHarness::PressKey(win::vk::kEnd);
         win::InjectText("z");
       }},
      {[&] { return edit(koffra::id::kPassword)->GetText().back() == 'z'; },
       [&] {
         clipboard_after_password = win::GetClipboardText();
         password_after = edit(koffra::id::kPassword)->GetText();
       }},
      ClickExit(),
  });
  h_.server.Release();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(desktop_text, "\xED\x95\x9C\xEA\xB8\x80kim");  // UTF-8 on the desktop
  // Neither copy nor cut took the password; the typing after them shows it stayed.
  EXPECT_EQ(clipboard_after_password, "other");
  EXPECT_EQ(password_after, kText + "z");
}

}  // namespace
}  // namespace billing::testing
