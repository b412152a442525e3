#pragma once
// The real frame running the login module offscreen on OpenGL inside the
// test, in a temporary installation of the demo data, against a game server
// on the loopback address: frames are run, elements of the login layout are
// clicked by injected mouse input, message boxes and the quit are recorded,
// and frames are saved as pictures under build/login-snapshots.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DemoGameServer.h"
#include "GameShellFixture.h"
#include "MainFrame.h"
#include "Vec3D.h"
#include "login/L001_Login.h"

class LoginTest : public GameShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A demo server with the demo account (or these characters), listening;
  // its world with these settings when given.
  void StartDemoServer(const std::vector<peers::DemoCharacter>* characters = nullptr,
                       const peers::DemoWorld::Settings* world = nullptr);
  // Writes the configuration (login first, the network on, the server's port
  // and these settings) and makes the frame.
  void StartFrame(const ConfigOverrides& overrides = {});

  // The running login module (null when another one runs).
  L001_Login* Login() const;
  int CurrentLogic() const;
  // One frame as the program runs it, with the messages waiting before it.
  void RunFrame();
  // Runs frames until `done` or `timeoutMs` (of the real clock) pass.
  bool RunUntil(const std::function<bool()>& done, int timeoutMs = 5000);
  bool WaitForList() {
    return RunUntil([this] { return Login() != nullptr && Login()->GetState() == L001_Login::kStateList; });
  }

  // Presses and releases the left button on the middle of a layout element
  // (of the login layout, or this element `id` of whatever layout runs).
  void ClickElement(u32 id);
  void ClickOn(const Dwarf_T* element, u32 id);
  std::string ElementText(u32 id) const;
  bool WindowOn(u32 id) const;
  std::string SysMsg(unsigned number) const;

  // Draws a frame, saves it as <name>.png and answers its pixels.
  std::vector<u32> Snapshot(const std::string& name);
  // Saves the picture last drawn, without drawing (what a box stands over).
  std::vector<u32> SaveShownPicture(const std::string& name);
  int SnapshotWidth() const { return snapshotWidth_; }
  u32 PixelAt(const std::vector<u32>& frame, int x, int y) const;

  std::unique_ptr<MainFrame> frame_;
  std::unique_ptr<peers::DemoGameServer> server_;
  std::vector<std::string> boxes_;  // texts of the message boxes shown
  bool quit_ = false;
  int quitCode_ = 0;

 private:
  void Pump();
  int snapshotWidth_ = 0;
  int snapshotHeight_ = 0;
};

struct ScreenPoint {
  int x, y;
};
// Where the camera shows a point of the world on a screen of this size.
ScreenPoint ScreenOf(const Vec3D& p, int width, int height);

// The demo account of tests/peers/demo/Login.txt.
std::vector<peers::DemoCharacter> DemoAccount();
// A character for the lists of the tests.
peers::DemoCharacter MakeCharacter(std::uint32_t id, const std::string& name, std::uint8_t level,
                                   std::uint8_t klass);
