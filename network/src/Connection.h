#pragma once
// The library's one connection to the game server: the installed handler, the
// hidden event window whose handler receives the socket events, and the
// framed connection (base library) under them. A failed send goes to the
// daily error log only; a broken connection reaches the handler from the
// event window's procedure (never from inside a request). One instance per
// process, used from the UI thread only.
#include <cstddef>
#include <cstdint>

#include "LimitedLog.h"
#include "MessageDecoder.h"
#include "base/FramedConnection.h"
#include "corvant/IProtocolHandler.h"
#include "platform/net/socket.h"
#include "platform/win/window.h"

namespace corvant {

// The window message of socket events (WM_USER + 10000).
constexpr std::uint32_t kSocketEventMessage = 0x2B10;
// The event window's timer that writes the logs' summaries.
constexpr uintptr_t kLogSummaryTimer = 0x2B11;
// Connect's answers.
constexpr std::uint16_t kConnected = 1;
constexpr std::uint16_t kConnectFailed = 2;
// A server that neither accepts nor refuses cannot hold the game longer.
constexpr std::uint32_t kConnectTimeoutMs = 10000;

class Connection : private plat::win::MessageHandler, private base::FramedConnectionOwner {
 public:
  static Connection& Instance();

  int Start();
  std::uint16_t Connect(const char* address, std::uint16_t port);
  void Close();
  // Writes the summaries of what the logs left out so far (at exit).
  void FlushLogs();

  void SetHandler(IProtocolHandler* handler) { handler_ = handler; }
  IProtocolHandler* handler() const { return handler_; }
  void SetLocal(int local) { local_ = local; }
  int local() const { return local_; }

  // Sends one complete frame, or queues it behind frames still waiting.
  void SendFrame(const std::uint8_t* frame, std::size_t length);

  plat::net::Socket socket() const { return link_.socket(); }
  plat::win::WindowHandle event_window() const { return event_window_; }
  std::size_t pending_send_bytes() const { return link_.pending_send_bytes(); }

 private:
  Connection();

  // The event window's procedure.
  intptr_t HandleMessage(plat::win::WindowHandle window, std::uint32_t message, uintptr_t wparam,
                         intptr_t lparam) override;
  bool EnsureEventWindow();

  // base::FramedConnectionOwner
  void OnFrame(const std::uint8_t* frame, std::size_t length, const std::uint8_t* next) override;
  void OnConnectEvent() override;
  void OnPeerClosed() override;
  bool OnEventError(int error) override;
  bool OnSendFailed(int error) override;
  void OnOutboxFull() override;
  void OnBrokenStream(std::size_t bad_length) override;
  void OnSendTrace(SendTrace trace) override;

  IProtocolHandler* handler_ = nullptr;
  int local_ = 0;
  plat::win::WindowHandle event_window_ = nullptr;
  // Both write their summaries when their interval is over, by a timer of
  // the event window when nothing else comes, and at exit.
  void ScheduleSummary(std::uint64_t in_ms);
  void TickLogs();

  base::FramedConnection link_;
  FrameDispatcher dispatcher_;
  LimitedLog dropped_frames_{"dropped messages"};
  LimitedLog send_errors_{"send errors"};
};

}  // namespace corvant
