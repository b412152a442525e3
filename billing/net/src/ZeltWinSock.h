#pragma once
// The library's socket window: a hidden child of the caller's window that owns
// the one billing connection (the base library's framed connection). Socket
// events arrive as window messages through the caller's message loop, so
// every handler call happens on the UI thread; failures reach the handler as
// OnError codes.
#include <cstddef>
#include <cstdint>

#include "BillingFrames.h"
#include "base/FramedConnection.h"
#include "murrel/IBillingHandler.h"
#include "platform/app/window.h"
#include "platform/net/socket.h"

namespace murrel {

// The window message of socket events (WM_USER + 0x390).
constexpr std::uint32_t kSocketEventMessage = 0x790;
// A server that neither accepts nor refuses cannot hold the login longer.
constexpr std::uint32_t kConnectTimeoutMs = 10000;

class ZeltWinSock : public plat::app::Window, private base::FramedConnectionOwner {
 public:
  explicit ZeltWinSock(IBillingHandler* handler);
  // Closes the socket and the window.
  ~ZeltWinSock() override;

  // Under `parent` when it has a window, else a hidden window of its own.
  bool Create(plat::app::Window* parent);

  void Connect(const char* ip);
  void Disconnect();
  // Sends a whole frame: what the socket does not take now follows at its
  // write events, ahead of anything newer.
  void Send(base::FrameWriter frame);

  bool connected() const { return connected_; }
  plat::net::Socket socket() const { return link_.socket(); }
  std::size_t pending_send_bytes() const { return link_.pending_send_bytes(); }

 protected:
  intptr_t WindowProc(std::uint32_t message, uintptr_t wparam, intptr_t lparam) override;

 private:
  // base::FramedConnectionOwner
  void OnFrame(const std::uint8_t* frame, std::size_t length, const std::uint8_t* next) override;
  void OnPeerClosed() override;
  bool OnSendFailed(int error) override;
  void OnOutboxFull() override;
  void OnSelectFailed() override;
  void OnReceiveFailed(int error) override;
  void OnBrokenStream(std::size_t bad_length) override;

  void Report(std::uint16_t code);

  IBillingHandler* handler_;  // not owned
  bool connected_ = false;
  base::FramedConnection link_;
};

}  // namespace murrel
