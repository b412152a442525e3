#pragma once
// The library's one connection to the game server and everything around it:
// the installed handler, the socket, the hidden event window whose handler
// receives the socket events, the reassembly buffer and the pending sends.
// One instance per process, used from the UI thread only.
#include <cstddef>
#include <cstdint>

#include "FrameAssembler.h"
#include "Outbox.h"
#include "corvant/IProtocolHandler.h"
#include "platform/net/socket.h"
#include "platform/win/window.h"

namespace corvant {

// The window message of socket events (WM_USER + 10000).
constexpr std::uint32_t kSocketEventMessage = 0x2B10;
// Events selected while nothing waits to be sent, and while something does.
constexpr std::uint32_t kReadCloseEvents = 0x21;
constexpr std::uint32_t kReadWriteCloseEvents = 0x23;
// Connect's answers.
constexpr std::uint16_t kConnected = 1;
constexpr std::uint16_t kConnectFailed = 2;
// A server that neither accepts nor refuses cannot hold the game longer.
constexpr std::uint32_t kConnectTimeoutMs = 10000;

class Connection : private plat::win::MessageHandler {
 public:
  static Connection& Instance();

  int Start();
  std::uint16_t Connect(const char* address, std::uint16_t port);
  void Close();

  void SetHandler(IProtocolHandler* handler) { handler_ = handler; }
  IProtocolHandler* handler() const { return handler_; }
  void SetLocal(int local) { local_ = local; }
  int local() const { return local_; }

  // Sends one complete frame, or queues it behind frames still waiting.
  void SendFrame(const std::uint8_t* frame, std::size_t length);

  plat::net::Socket socket() const { return socket_; }
  plat::win::WindowHandle event_window() const { return event_window_; }
  std::size_t pending_send_bytes() const { return outbox_.size(); }

 private:
  Connection() = default;

  // The event window's procedure.
  intptr_t HandleMessage(plat::win::WindowHandle window, std::uint32_t message, uintptr_t wparam,
                         intptr_t lparam) override;
  void OnSocketEvent(plat::net::Socket socket, std::uint32_t event, int error);
  void OnSocketRead();
  void OnSocketWrite();
  // Receives once and cuts; false when the stream carried an impossible length.
  bool ReceiveFrames(FrameList* frames);
  void DispatchFrames(const FrameList& frames);
  void FailStream();
  void Queue(const std::uint8_t* bytes, std::size_t length);
  void SelectEvents(std::uint32_t events);
  bool EnsureEventWindow();
  void CloseSocket();

  IProtocolHandler* handler_ = nullptr;
  int local_ = 0;
  plat::net::Socket socket_ = plat::net::kInvalidSocket;
  plat::win::WindowHandle event_window_ = nullptr;
  FrameAssembler assembler_;
  Outbox outbox_;
  bool dispatching_ = false;
  bool read_deferred_ = false;
};

}  // namespace corvant
