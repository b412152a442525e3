#pragma once
// The application object: one per program, owning the message loop with its
// idle processing.
#include "platform/app/window.h"
#include "platform/export.h"

namespace plat::app {

class PLATFORM_API Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The one application of the process (null when none exists).
  static Application* Current();

  // Sets the program up; false ends it at once (ExitInstance still runs, and a
  // quit message already posted, say by a modal dialog that ended on it,
  // still sets the quit code).
  virtual bool InitInstance();
  // Called when the queue is empty with a count that starts at 0 after each
  // message; answer true to be called again before the loop waits.
  virtual bool OnIdle(long count);
  // Answers the program's exit code; the default answers the quit code.
  virtual int ExitInstance();

  // InitInstance, the loop until the quit message, ExitInstance; answers the
  // exit code.
  int Run();

  void SetMainWindow(Window* window) { main_window_ = window; }
  Window* MainWindow() const { return main_window_; }
  int QuitCode() const { return quit_code_; }

 private:
  Window* main_window_ = nullptr;  // not owned
  int quit_code_ = 0;
};

}  // namespace plat::app
