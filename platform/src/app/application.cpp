// app::Application: the program's one application object and its idle-driven loop.
#include "platform/app/application.h"

#include "platform/win/messages.h"
#include "platform/win/queue.h"

namespace plat::app {
namespace {

Application* g_current = nullptr;

}  // namespace

Application::Application() {
  if (g_current == nullptr) g_current = this;
}

Application::~Application() {
  if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

bool Application::InitInstance() { return true; }

bool Application::OnIdle(long) { return false; }

int Application::ExitInstance() { return quit_code_; }

int Application::Run() {
  if (InitInstance()) {
    long idle_count = 0;
    bool idle_wanted = true;
    win::Message message;
    for (;;) {
      // Idle work runs while nothing waits and the application asks for more.
      while (idle_wanted && !win::PeekMessage(&message, false)) {
        idle_wanted = OnIdle(idle_count++);
      }
      if (!win::GetMessage(&message)) {
        quit_code_ = static_cast<int>(message.wparam);
        break;
      }
      if (!PreTranslate(message)) win::Dispatch(message);
      idle_count = 0;
      idle_wanted = true;
    }
  } else {
    // The program ends without its loop; a quit that a modal dialog run by
    // InitInstance passed on still decides the exit code.
    win::Message message;
    while (win::PeekMessage(&message, true)) {
      if (message.id != win::msg::kQuit) continue;
      quit_code_ = static_cast<int>(message.wparam);
      break;
    }
  }
  return ExitInstance();
}

}  // namespace plat::app
