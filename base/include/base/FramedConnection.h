#pragma once
// One TCP connection that carries frames, for the game and the billing
// libraries alike: connecting, the socket events that arrive as window
// messages, sending in order through the outbox, receiving and cutting frames,
// and holding back a nested read while a frame is being handed on (a handler
// that runs a message loop of its own sees no later frame until it returns).
//
// What differs between the two libraries (where failures go, which window
// receives the events, what a frame means) is the owner's: it hears every
// frame and every failure through FramedConnectionOwner. Any owner call may
// close the connection or even destroy it; the connection checks both.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/FrameAssembly.h"
#include "base/Outbox.h"
#include "platform/net/socket.h"
#include "platform/win/window.h"

namespace base {

class FramedConnectionOwner {
 public:
  enum class SendTrace {
    kQueuedOnWouldBlock,  // the socket was full: the frame waits in the outbox
    kWriteEventDrained,   // a write event sent the last waiting bytes
    kWriteEventFailed,    // a write event's send failed (full again, or broken)
  };

  // One complete frame, in wire order; `next` is the complete frame handed on
  // after it from the same read (null for the last), for an owner that
  // prepares for it meanwhile.
  virtual void OnFrame(const std::uint8_t* frame, std::size_t length, const std::uint8_t* next) = 0;
  // The connect and close events.
  virtual void OnConnectEvent() {}
  virtual void OnPeerClosed() {}
  // An event carrying an error: true closes the connection for it (the event
  // itself is then not handled), false goes on with the event.
  virtual bool OnEventError(int error) {
    (void)error;
    return false;
  }
  // The socket refused bytes for good (not merely full): true closes the
  // connection, false leaves it to the caller.
  virtual bool OnSendFailed(int error) {
    (void)error;
    return false;
  }
  // A frame the outbox has no room for: refused whole.
  virtual void OnOutboxFull() {}
  // Choosing the socket's events failed while a frame was queued.
  virtual void OnSelectFailed() {}
  virtual void OnReceiveFailed(int error) { (void)error; }
  // The stream carried a length no frame can have; the connection closes
  // after this call (unless the owner already replaced it).
  virtual void OnBrokenStream(std::size_t bad_length) { (void)bad_length; }
  virtual void OnSendTrace(SendTrace trace) { (void)trace; }

 protected:
  ~FramedConnectionOwner() = default;
};

struct FramedConnectionSettings {
  std::uint32_t event_message = 0;    // the window message of socket events
  std::size_t receive_capacity = 0;   // the reassembly buffer: the longest frame
  std::size_t max_read = 0;           // the most one read takes (0: all that fits)
  std::uint32_t connect_timeout_ms = 10000;
};

class FramedConnection {
 public:
  // Read and close events; with write while sent bytes wait for room.
  static constexpr std::uint32_t kReadCloseEvents = 0x21;
  static constexpr std::uint32_t kReadWriteCloseEvents = 0x23;

  enum class ConnectResult {
    kConnected,
    kNoSocket,      // no socket could be made
    kNotConnected,  // a bad address, or the peer did not accept: the socket stays open
    kSelectFailed,  // the events could not be chosen: the socket is closed
  };

  FramedConnection(FramedConnectionOwner& owner, const FramedConnectionSettings& settings);
  ~FramedConnection();
  FramedConnection(const FramedConnection&) = delete;
  FramedConnection& operator=(const FramedConnection&) = delete;

  // Replaces any connection before; the events go to `window`.
  ConnectResult Connect(const char* address, std::uint16_t port, plat::win::WindowHandle window);
  // Stops the socket's events (false when that failed).
  bool StopEvents();
  // Closes the socket: the platform's answer, 0 when there was none.
  int Close();
  bool is_open() const { return socket_ != plat::net::kInvalidSocket; }

  // Sends one complete frame, or queues it behind frames still waiting.
  void Send(const std::uint8_t* frame, std::size_t length);

  // The window message of socket events, from the event window's procedure.
  void OnSocketEvent(plat::net::Socket socket, std::uint32_t event, int error);

  plat::net::Socket socket() const { return socket_; }
  std::size_t pending_send_bytes() const { return outbox_.size(); }

 private:
  void OnRead();
  void OnWrite();
  void Queue(const std::uint8_t* bytes, std::size_t count);
  bool SelectEvents(std::uint32_t events);
  enum class ReadResult {
    kOk,
    kFailed,
    kBrokenStream,
    kStopped,  // an owner call closed, replaced or destroyed the connection
  };
  ReadResult ReceiveFrames();
  ReadResult HandOnFrames();
  // Closes after an owner call, unless the owner closed, replaced or destroyed it.
  void CloseIfStill(plat::net::Socket socket, const std::shared_ptr<bool>& alive);
  void FailSend(int error);

  FramedConnectionOwner& owner_;
  FramedConnectionSettings settings_;
  plat::net::Socket socket_ = plat::net::kInvalidSocket;
  plat::win::WindowHandle window_ = nullptr;
  FrameAssembler received_;
  Outbox outbox_;
  bool dispatching_ = false;
  bool read_deferred_ = false;
  // Cleared when the object goes, so that a loop whose owner call destroyed
  // the connection stops without touching it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace base
