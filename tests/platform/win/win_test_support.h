#pragma once
// Helpers for the window and message tests: a handler that records what it
// receives, window makers, and draining the queue.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/win/messages.h"
#include "platform/win/queue.h"
#include "platform/win/window.h"

namespace plat::win::testing {

struct Received {
  WindowHandle window;
  uint32_t message;
  uintptr_t wparam;
  intptr_t lparam;
};

// Records every message into a log (its own, or one shared by several
// windows to check the order across them); `reply` may answer instead of the
// default handling.
class Recorder : public MessageHandler {
 public:
  Recorder() : log_(&own_log_) {}
  explicit Recorder(std::vector<Received>* shared_log) : log_(shared_log) {}
  // The windows this recorder still answers for go with it: the windows
  // outlive the test otherwise, and the next one's focus or activation
  // changes would call a handler that is gone.
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  std::function<intptr_t(WindowHandle, uint32_t, uintptr_t, intptr_t)> reply;

  intptr_t HandleMessage(WindowHandle window, uint32_t message, uintptr_t wparam,
                         intptr_t lparam) override {
    log_->push_back(Received{window, message, wparam, lparam});
    if (reply) return reply(window, message, wparam, lparam);
    return DefaultHandling(window, message, wparam, lparam);
  }

  const std::vector<Received>& Log() const { return *log_; }
  // The messages with this id, in order.
  std::vector<Received> Only(uint32_t message) const {
    std::vector<Received> out;
    for (const Received& r : *log_) {
      if (r.message == message) out.push_back(r);
    }
    return out;
  }
  void Clear() { log_->clear(); }

 private:
  std::vector<Received> own_log_;
  std::vector<Received>* log_;
};

// Every window the makers below made, alive or not.
inline std::vector<WindowHandle>& MadeWindows() {
  static std::vector<WindowHandle> made;
  return made;
}

inline Recorder::~Recorder() {
  std::vector<WindowHandle>& made = MadeWindows();
  std::vector<WindowHandle> mine;
  for (WindowHandle window : made) {
    if (IsWindow(window) && GetHandler(window) == this) mine.push_back(window);
  }
  for (WindowHandle window : mine) SetHandler(window, nullptr);  // no calls while it goes
  for (WindowHandle window : mine) {
    if (IsWindow(window)) DestroyWindow(window);
  }
  made.erase(std::remove_if(made.begin(), made.end(), [](WindowHandle w) { return !IsWindow(w); }), made.end());
}

inline WindowHandle MakeTopLevel(MessageHandler* handler, Rect rect, uint32_t style = style::kVisible) {
  WindowDesc desc;
  desc.rect = rect;
  desc.style = style;
  desc.handler = handler;
  const WindowHandle window = CreateWindow(desc);
  MadeWindows().push_back(window);
  return window;
}

inline WindowHandle MakeChild(WindowHandle parent, MessageHandler* handler, Rect rect,
                              uint32_t style = style::kVisible, uint16_t control_id = 0) {
  WindowDesc desc;
  desc.parent = parent;
  desc.rect = rect;
  desc.style = style | style::kChild;
  desc.control_id = control_id;
  desc.handler = handler;
  const WindowHandle window = CreateWindow(desc);
  MadeWindows().push_back(window);
  return window;
}

// Takes everything the queue answers now (posted and input messages, a
// pending quit, due timers) without dispatching it.
inline std::vector<Message> TakeAll() {
  std::vector<Message> taken;
  Message message;
  while (PeekMessage(&message, true)) {
    taken.push_back(message);
    if (message.id == msg::kQuit) break;
  }
  return taken;
}

}  // namespace plat::win::testing
