#pragma once
// The library's socket window: a hidden child of the caller's window that owns
// the one billing connection. Socket events arrive as window messages through
// the caller's message loop, so every handler call happens on the UI thread.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "BillingFrames.h"
#include "corvant/Outbox.h"
#include "murrel/IBillingHandler.h"
#include "platform/app/window.h"
#include "platform/net/socket.h"

namespace murrel {

// The window message of socket events (WM_USER + 0x390).
constexpr std::uint32_t kSocketEventMessage = 0x790;
// Read and close; with write while sent bytes wait for room.
constexpr std::uint32_t kReadCloseEvents = 0x21;
constexpr std::uint32_t kReadWriteCloseEvents = 0x23;
// A server that neither accepts nor refuses cannot hold the login longer.
constexpr std::uint32_t kConnectTimeoutMs = 10000;

class ZeltWinSock : public plat::app::Window {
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
  void Send(corvant::FrameWriter frame);

  bool connected() const { return connected_; }
  plat::net::Socket socket() const { return socket_; }
  std::size_t pending_send_bytes() const { return outbox_.size(); }

 protected:
  intptr_t WindowProc(std::uint32_t message, uintptr_t wparam, intptr_t lparam) override;

 private:
  void OnSocket(plat::net::Socket socket, std::uint32_t event);
  void OnRead();
  void OnWrite();
  enum class ReadResult { kOk, kFailed, kBrokenStream };
  // Receives once and cuts the complete frames.
  ReadResult ReceiveFrames(corvant::FrameList* frames);
  // False when the handler ended the library meanwhile.
  bool Dispatch(const corvant::FrameList& frames);
  void Queue(const std::uint8_t* bytes, std::size_t count);
  void CloseSocket();
  void Report(std::uint16_t code);

  IBillingHandler* handler_;  // not owned
  plat::net::Socket socket_ = plat::net::kInvalidSocket;
  bool connected_ = false;
  BillingAssembler received_;
  corvant::Outbox outbox_;
  bool dispatching_ = false;
  bool read_deferred_ = false;
  // Cleared when the object goes, so that a dispatch loop whose handler
  // ended the library (ExitDll) stops without touching it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace murrel
