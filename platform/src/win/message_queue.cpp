// The process-wide message queue: Post, Send, quit, GetMessage/PeekMessage, Dispatch.
#include "win/message_queue.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "platform/sys/clock.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "win/key_state.h"
#include "win/loop_sources.h"
#include "win/loop_wait.h"
#include "win/native.h"
#include "win/native_events.h"
#include "win/native_window.h"
#include "win/paint.h"
#include "win/timers.h"
#include "win/window_table.h"

namespace plat::win {
namespace {

// A Send from another thread, answered by the UI thread's loop.
struct PendingSend {
  WindowHandle window = nullptr;
  uint32_t id = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
  intptr_t result = 0;
  bool done = false;
};

struct Queue {
  std::mutex mutex;
  std::condition_variable send_answered;
  std::deque<Message> posted;
  std::deque<std::shared_ptr<PendingSend>> sends;
  std::unordered_set<WindowHandle> live;
  bool quit_pending = false;
  int quit_code = 0;
  bool waiting_in_sdl = false;  // GetMessage sleeps in SDL_WaitEventTimeout
  bool waiting_in_poll = false;  // GetMessage sleeps in WaitForDescriptors
  bool wake_pushed = false;
  std::atomic<std::thread::id> ui_thread{};
};

Queue& TheQueue() {
  static auto* queue = new Queue;
  return *queue;
}

bool HasWorkLocked(const Queue& queue) {
  return !queue.posted.empty() || !queue.sends.empty() || queue.quit_pending;
}

// Called with the mutex held after adding work; answers whether the caller
// must push an SDL wake event once it has let the mutex go.
bool NoteWorkLocked(Queue& queue) {
  if (queue.waiting_in_poll) detail::WakeDescriptorWait();
  if (!queue.waiting_in_sdl || queue.wake_pushed) return false;
  queue.wake_pushed = true;
  return true;
}

void AnswerSendLocked(Queue& queue, PendingSend& send, intptr_t result) {
  send.result = result;
  send.done = true;
  queue.send_answered.notify_all();
}

void RunPendingSends() {
  Queue& queue = TheQueue();
  for (;;) {
    std::shared_ptr<PendingSend> send;
    {
      std::lock_guard<std::mutex> lock(queue.mutex);
      if (queue.sends.empty()) return;
      send = queue.sends.front();
      queue.sends.pop_front();
    }
    const intptr_t result = detail::Deliver(send->window, send->id, send->wparam, send->lparam);
    std::lock_guard<std::mutex> lock(queue.mutex);
    AnswerSendLocked(queue, *send, result);
  }
}

Message MakeMessage(WindowHandle window, uint32_t id, uintptr_t wparam, intptr_t lparam) {
  return Message{window, id, wparam, lparam, sys::TickCount(), GetCursorPos()};
}

// Posted and input messages, then the quit request, then paint requests,
// then due timers.
bool TakeNext(Message* message, bool remove) {
  Queue& queue = TheQueue();
  bool found = false;
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    if (!queue.posted.empty()) {
      *message = queue.posted.front();
      if (remove) queue.posted.pop_front();
      found = true;
    } else if (queue.quit_pending) {
      *message = MakeMessage(nullptr, msg::kQuit, static_cast<uintptr_t>(queue.quit_code), 0);
      if (remove) queue.quit_pending = false;
      found = true;
    }
  }
  if (!found) found = detail::TakePendingPaint(message, remove);
  if (!found) found = detail::TakeDueTimer(message, remove);
  if (found && remove) detail::NoteTakenMessage(*message);
  return found;
}

// One look for work: sends from other threads, native input, loop sources,
// then the queue. `source_wait` receives how long the sources allow a wait.
bool LookForMessage(Message* message, bool remove, uint32_t* source_wait) {
  detail::ClaimUiThread();
  RunPendingSends();
  detail::PumpNativeEvents();
  const uint32_t wait = detail::PollLoopSources();
  if (source_wait != nullptr) *source_wait = wait;
  return TakeNext(message, remove);
}

// -1 waits without limit.
int WaitLimit(uint32_t source_wait) {
  int64_t limit = detail::MillisecondsToNextTimer();
  if (source_wait != UINT32_MAX) {
    limit = limit < 0 ? source_wait : std::min<int64_t>(limit, source_wait);
  }
  // Fake time only moves when a test moves it; real waiting would not bring a
  // timer any closer.
  if (sys::IsFakeClock()) limit = limit < 0 ? 1 : std::min<int64_t>(limit, 1);
  return limit < 0 ? -1 : static_cast<int>(std::min<int64_t>(limit, INT_MAX));
}

// Sleeps until there is work: a message, a ready descriptor of a loop source
// (sockets), a native event where a display can send them, or the time limit.
void WaitForWork(int limit_ms) {
  Queue& queue = TheQueue();
  std::vector<pollfd> fds = detail::CollectLoopDescriptors();
  // Only a display sends native events by itself; SDL's wait for them is the
  // sleep then, with the descriptors watched beside it. Without one (no video,
  // the offscreen and dummy drivers) SDL could only poll, so the loop sleeps
  // on the descriptors alone.
  if (detail::VideoStarted() && HasDisplay()) {
    {
      std::lock_guard<std::mutex> lock(queue.mutex);
      if (HasWorkLocked(queue)) return;
      queue.waiting_in_sdl = true;
    }
    SDL_Event event;
    bool got;
    if (fds.empty()) {
      got = SDL_WaitEventTimeout(&event, limit_ms) != 0;
    } else {
      detail::DescriptorWatch watch(std::move(fds), [] { detail::PushWakeEvent(); });
      got = SDL_WaitEventTimeout(&event, limit_ms) != 0;
    }
    {
      std::lock_guard<std::mutex> lock(queue.mutex);
      queue.waiting_in_sdl = false;
      queue.wake_pushed = false;
    }
    if (got) detail::HandleNativeEvent(event);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    if (HasWorkLocked(queue)) return;
    queue.waiting_in_poll = true;
  }
  detail::WaitForDescriptors(std::move(fds), limit_ms);
  std::lock_guard<std::mutex> lock(queue.mutex);
  queue.waiting_in_poll = false;
}

}  // namespace

bool Post(WindowHandle window, uint32_t id, uintptr_t wparam, intptr_t lparam) {
  Queue& queue = TheQueue();
  const Message message = MakeMessage(window, id, wparam, lparam);
  bool push_wake = false;
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    if (window != nullptr && queue.live.count(window) == 0) return false;
    queue.posted.push_back(message);
    push_wake = NoteWorkLocked(queue);
  }
  if (push_wake) detail::PushWakeEvent();
  return true;
}

intptr_t Send(WindowHandle window, uint32_t id, uintptr_t wparam, intptr_t lparam) {
  if (detail::OnUiThread()) return detail::Deliver(window, id, wparam, lparam);
  Queue& queue = TheQueue();
  auto send = std::make_shared<PendingSend>();
  send->window = window;
  send->id = id;
  send->wparam = wparam;
  send->lparam = lparam;
  bool push_wake = false;
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    if (queue.live.count(window) == 0) return 0;
    queue.sends.push_back(send);
    push_wake = NoteWorkLocked(queue);
  }
  if (push_wake) detail::PushWakeEvent();
  std::unique_lock<std::mutex> lock(queue.mutex);
  queue.send_answered.wait(lock, [&] { return send->done; });
  return send->result;
}

void PostQuit(int exit_code) {
  Queue& queue = TheQueue();
  bool push_wake = false;
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.quit_pending = true;
    queue.quit_code = exit_code;
    push_wake = NoteWorkLocked(queue);
  }
  if (push_wake) detail::PushWakeEvent();
}

bool GetMessage(Message* message) {
  for (;;) {
    uint32_t source_wait = UINT32_MAX;
    if (LookForMessage(message, true, &source_wait)) return message->id != msg::kQuit;
    WaitForWork(WaitLimit(source_wait));
  }
}

bool PeekMessage(Message* message, bool remove) { return LookForMessage(message, remove, nullptr); }

intptr_t Dispatch(const Message& message) {
  if (message.window == nullptr) return 0;
  return detail::Deliver(message.window, message.id, message.wparam, message.lparam);
}

int RunMessageLoop() {
  Message message;
  while (GetMessage(&message)) Dispatch(message);
  return static_cast<int>(message.wparam);
}

namespace detail {

void ClaimUiThread() {
  std::thread::id none;
  TheQueue().ui_thread.compare_exchange_strong(none, std::this_thread::get_id());
}

bool OnUiThread() { return TheQueue().ui_thread.load() == std::this_thread::get_id(); }

void RegisterWindow(WindowHandle window) {
  Queue& queue = TheQueue();
  std::lock_guard<std::mutex> lock(queue.mutex);
  queue.live.insert(window);
}

void ForgetWindow(WindowHandle window) {
  Queue& queue = TheQueue();
  std::lock_guard<std::mutex> lock(queue.mutex);
  queue.live.erase(window);
  auto& posted = queue.posted;
  posted.erase(std::remove_if(posted.begin(), posted.end(),
                              [&](const Message& m) { return m.window == window; }),
               posted.end());
  auto& sends = queue.sends;
  for (const auto& send : sends) {
    if (send->window == window) AnswerSendLocked(queue, *send, 0);
  }
  sends.erase(std::remove_if(sends.begin(), sends.end(),
                             [&](const auto& send) { return send->window == window; }),
              sends.end());
}

}  // namespace detail
}  // namespace plat::win
