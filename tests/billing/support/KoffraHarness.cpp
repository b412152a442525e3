/*
 * Builds a throwaway installation of the login program in a temporary folder and runs the program
 * in this process over it. The folder gets settings and registry files, Murrel.dll as a symlink to
 * the built library, and a shell script as the game, which leaves its arguments, pid and launch
 * count in files. For the harness's lifetime, message boxes, debug output and the clock are
 * hooked, and box answers come from a queue or from real dialogs. Run drives the program's own
 * loop through a loop source that runs steps in order, each once its condition holds, and ends the
 * run when the time limit passes.
 */
#include "KoffraHarness.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "KoffraApp.h"
#include "KoffraTemplate.h"
#include "file_text.h"
#include "platform/app/application.h"
#include "platform/sys/clock.h"
#include "platform/sys/debug.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/queue.h"

#ifndef MURREL_PATH
#error "MURREL_PATH names the built billing library"
#endif

namespace billing::testing {
namespace {

namespace win = plat::win;

// The game script writes these files relative to its working directory and the harness reads them
// under dir; the exit file goes the other way.
constexpr const char* kArgumentsFile = "quorl-args.txt";
constexpr const char* kStartsFile = "quorl-starts.txt";
constexpr const char* kExitFile = "quorl-exit";
constexpr const char* kPidFile = "quorl-pid.txt";

// Splits on '\n'. A last line without a newline is kept, a trailing newline adds no empty line,
// and empty text gives none, so "a\nb\n" gives {"a","b"}.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

// address_ is set before the body runs because WriteTexts writes it into Billing0.ini; the AppID 7
// written below equals kApplication.
KoffraHarness::KoffraHarness() : address_(peers::ProcessLoopbackAddress()) {
  ::setenv("OSTRAVEL_REGISTRY", (dir / "Registry.reg").c_str(), 1);
  plat::sys::UseFakeClock(1000, 0);
  plat::sys::SetMessageBoxHook([this](const plat::sys::MessageBoxRequest& box) {
    boxes.push_back(box.text);
    box_buttons.push_back(box.buttons);
    box_icons.push_back(box.icon);
    EXPECT_EQ(box.caption, "Login");
    // With real_boxes the box runs as a real modal dialog, and open_boxes counts it as waiting
    // until it is answered.
    if (real_boxes) {
      ++open_boxes;
      const plat::sys::MessageBoxResult answer = plat::app::RunMessageBoxDialog(box);
      --open_boxes;
      return answer;
    }
    // Otherwise queued answers are used in order, and once the queue is empty each box gets its
    // default answer.
    if (answers.empty()) return plat::sys::DefaultAnswer(box);
    const plat::sys::MessageBoxResult answer = answers.front();
    answers.pop_front();
    return answer;
  });
  plat::sys::SetDebugOutputHook([this](std::string_view line) { debug_lines.emplace_back(line); });
  WriteFileText(dir / "UserOption.ini", "[Option]\r\nLang=0\r\n");
  WriteTexts();
  WriteApplication("\"AppID\"=dword:00000007");
  LinkLibrary(MURREL_PATH);
  WriteGame(GameEnd::kWhenTold);
}

KoffraHarness::~KoffraHarness() {
  // A game still running is told to go.
  EndGame();
  plat::sys::SetMessageBoxHook(nullptr);
  plat::sys::SetDebugOutputHook(nullptr);
  plat::sys::UseRealClock();
  ::unsetenv("OSTRAVEL_REGISTRY");
}

std::string KoffraHarness::address() const { return peers::DottedAddress(address_); }

void KoffraHarness::WriteTexts(int count) {
  // With count 2 the lines are "[Message]", "MSG0=M0", "MSG1=M1", "[Billing]" and "IP=" plus the
  // address, each ended by CRLF.
  std::string text = "[Message]\r\n";
  for (int n = 0; n < count; ++n) text += "MSG" + std::to_string(n) + "=M" + std::to_string(n) + "\r\n";
  text += "[Billing]\r\nIP=" + address() + "\r\n";
  WriteFileText(dir / "Billing0.ini", text);
}

void KoffraHarness::WriteApplication(const std::string& value_lines) {
  WriteFileText(dir / "Patch.ini", "[Auto Patch]\r\nRegName=SOFTWARE\\Test\\Koffra\r\n");
  // A registry export: its header line, a blank line, the key Patch.ini names, then the caller's
  // value lines.
  WriteFileText(dir / "Registry.reg", "Windows Registry Editor Version 5.00\r\n\r\n"
                                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\Koffra]\r\n" +
                                          value_lines + "\r\n");
}

void KoffraHarness::RemoveFile(const std::string& name) {
  std::error_code ignored;
  // The error_code overload makes removing a missing file a no-op instead of an exception.
  std::filesystem::remove(dir / name, ignored);
}

void KoffraHarness::LinkLibrary(const std::string& path) {
  // create_symlink throws when the name already exists, so any earlier link is removed first.
  RemoveFile("Murrel.dll");
  std::filesystem::create_symlink(path, dir / "Murrel.dll");
}

void KoffraHarness::WriteGame(GameEnd end) {
  // Each start appends a line to the starts file and rewrites the pid file. The arguments go to a
  // temporary file that is renamed into place, so GameStarted only ever sees a complete arguments
  // file.
  std::string script =
      "#!/bin/sh\n"
      "# A stand-in for the game client: records its arguments, one a line.\n"
      "echo started >> " + std::string(kStartsFile) + "\n"
      "echo $$ > " + std::string(kPidFile) + "\n"
      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > quorl-args.tmp\n"
      "mv quorl-args.tmp " + std::string(kArgumentsFile) + "\n";
  if (end == GameEnd::kKillsItself) {
    script += "kill -9 $$\n";
  } else {
    // Polls every 0.05 s and gives up after 200 polls, about ten seconds.
    script += "i=0\nwhile [ ! -e " + std::string(kExitFile) +
              " ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\nexit 0\n";
  }
  WriteFileText(dir / "Quorl.dat", script);
  ::chmod((dir / "Quorl.dat").c_str(), 0755);
}

bool KoffraHarness::GameStarted() const { return std::filesystem::exists(dir.path() / kArgumentsFile); }

std::vector<std::string> KoffraHarness::GameArguments() const { return Lines(ReadFileText(dir / kArgumentsFile)); }

// The script writes one "started" line per launch, so the line count is the number of starts.
int KoffraHarness::GameStarts() const { return static_cast<int>(Lines(ReadFileText(dir / kStartsFile)).size()); }

bool KoffraHarness::GameAlive() const {
  const std::string pid = ReadFileText(dir / kPidFile);
  // Signal 0 only checks that the pid exists; an empty or missing pid file counts as not alive.
  return !pid.empty() && ::kill(std::atoi(pid.c_str()), 0) == 0;
}

void KoffraHarness::EndGame() { WriteFileText(dir / kExitFile, ""); }

koffra::KoffraDlg* KoffraHarness::Dialog() {
  const plat::app::Application* app = plat::app::Application::Current();
  // Null when no application runs or its main window is not the login dialog.
  return app != nullptr ? dynamic_cast<koffra::KoffraDlg*>(app->MainWindow()) : nullptr;
}

bool KoffraHarness::DialogShows() {
  const koffra::KoffraDlg* dialog = Dialog();
  return dialog != nullptr && dialog->Exists() && win::IsVisible(dialog->Handle());
}

void KoffraHarness::PressKey(int vk) {
  win::InjectKey(vk, true);
  win::InjectKey(vk, false);
}

// Needs the program's dialog to exist.
void KoffraHarness::LogIn(const std::string& user_id, const std::string& password) {
  koffra::KoffraDlg* dialog = Dialog();
  dialog->SetDlgItemText(koffra::id::kUserId, user_id);
  dialog->SetDlgItemText(koffra::id::kPassword, password);
  PressKey(win::vk::kReturn);
}

int KoffraHarness::Run(std::vector<Step> steps, std::uint32_t limit_ms) {
  std::size_t next = 0;
  bool timed_out = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  // Called on every turn of the program's loop. Once the deadline passes it reports one failure,
  // posts kTimedOut as the quit code and runs no more steps; before that, several ready steps may
  // run in one turn, each only after the one before it.
  const int source = win::AddLoopSource([&]() -> std::uint32_t {
    if (std::chrono::steady_clock::now() > deadline) {
      if (!timed_out) {
        ADD_FAILURE() << "time limit passed before step " << next << " of " << steps.size();
        timed_out = true;
        win::PostQuit(kTimedOut);
      }
      return 10;
    }
    while (next < steps.size() && steps[next].ready()) steps[next++].act();
    // Once ticking, each turn moves the fake clock forward by 100.
    if (ticking_) plat::sys::AdvanceFakeClock(100);
    return 1;
  });
  int code = 0;
  {
    // app lives in its own scope so it is destroyed before the loop source, which refers to steps
    // and next, is removed.
    koffra::KoffraApp app;
    code = app.Run();
  }
  win::RemoveLoopSource(source);
  // Fewer steps than given means the program quit before the rest were ready.
  EXPECT_EQ(next, steps.size()) << "the program ended before all steps ran";
  return code;
}

}  // namespace billing::testing
