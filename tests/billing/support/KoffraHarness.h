#pragma once
// Runs the login program in-process against the fake billing server, in a
// temporary installation folder: its settings, a registry file, Murrel.dll
// linked in from the build, and a fake ./Quorl.dat that records its
// arguments. Message boxes and debug lines are recorded; the program's loop
// is driven by steps that run once their condition holds, under a fake clock
// and a time limit.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "FakeBillingServer.h"
#include "KoffraDlg.h"
#include "platform/sys/message_box.h"
#include "scoped_temp_dir.h"

namespace billing::testing {

struct Step {
  std::function<bool()> ready;
  std::function<void()> act;
};

// Ways the fake game ends.
enum class GameEnd {
  kWhenTold,      // when the file quorl-exit appears (or after ten seconds)
  kKillsItself,   // ends by its own SIGKILL
};

class KoffraHarness {
 public:
  // The exit code a run gets when its time limit passes.
  static constexpr int kTimedOut = 99;
  static constexpr std::uint32_t kApplication = 7;

  KoffraHarness();
  ~KoffraHarness();

  // "Billing0.ini" with MSG0 ... MSG<count - 1> reading "M0", "M1", ...
  // and [Billing] IP naming the fake server's address.
  void WriteTexts(int count = 20);
  // ".\Patch.ini" naming the key, and the registry file with these value lines under it.
  void WriteApplication(const std::string& value_lines);
  void RemoveFile(const std::string& name);
  // Links Murrel.dll to this library (the real one unless told otherwise).
  void LinkLibrary(const std::string& path);
  void WriteGame(GameEnd end);

  // Runs the program; answers its exit code.
  int Run(std::vector<Step> steps, std::uint32_t limit_ms = 15000);
  // Advances the fake clock on every turn of the loop from now on (the
  // game watch timer then runs fast).
  void StartTicking() { ticking_ = true; }

  // The dialog while the program runs (else null).
  static koffra::KoffraDlg* Dialog();
  static bool DialogShows();
  // Sets the edits and presses Enter.
  static void LogIn(const std::string& user_id, const std::string& password);
  static void PressKey(int vk);

  // The game's arguments after the program, once it has written them.
  bool GameStarted() const;
  std::vector<std::string> GameArguments() const;
  // How many times the game was started.
  int GameStarts() const;
  // Whether the game's process is there (and not yet reaped).
  bool GameAlive() const;
  void EndGame();

  std::string address() const;

  ScopedTempDir dir;
  peers::FakeBillingServer server;
  std::vector<std::string> boxes;  // texts of the message boxes, in order
  std::vector<plat::sys::MessageBoxButtons> box_buttons;
  std::vector<plat::sys::MessageBoxIcon> box_icons;
  std::deque<plat::sys::MessageBoxResult> answers;  // for the next boxes; default: their default button
  // Boxes shown as real dialogs, answered by injected keys, instead of
  // answered at once; how many of them wait for an answer now.
  bool real_boxes = false;
  int open_boxes = 0;
  std::vector<std::string> debug_lines;

 private:
  std::uint32_t address_;
  bool ticking_ = false;
};

}  // namespace billing::testing
