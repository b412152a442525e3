// Start-up, connecting, closing and sending.
#include "Connection.h"

#include "ErrorLog.h"
#include "SendErrorLog.h"
#include "platform/net/errors.h"
#include "platform/sys/message_box.h"

namespace corvant {

namespace net = plat::net;

Connection& Connection::Instance() {
  static auto* connection = new Connection;
  return *connection;
}

int Connection::Start() {
  const int result = net::Startup();
  if (result != 0) {
    plat::sys::MessageBoxRequest box;
    box.text = "WSAStartup fail.";
    box.caption = "Error";
    box.icon = plat::sys::MessageBoxIcon::kError;
    plat::sys::ShowMessageBox(box);
    return result;
  }
  return 1;
}

bool Connection::EnsureEventWindow() {
  if (plat::win::IsWindow(event_window_)) return true;
  // A hidden top-level window of the library's own: as a child of the
  // caller's window it would die with the logic module that connected, and
  // the events of the connection with it.
  plat::win::WindowDesc desc;
  desc.handler = this;
  event_window_ = plat::win::CreateWindow(desc);
  return event_window_ != nullptr;
}

std::uint16_t Connection::Connect(const char* address, std::uint16_t port) {
  if (!EnsureEventWindow()) return kConnectFailed;
  // A second connection replaces the first instead of leaving it open.
  CloseSocket();
  assembler_.Reset();
  outbox_.Clear();

  const std::uint32_t ip = net::ParseIPv4(address);
  if (ip == net::kNoAddress) return kConnectFailed;
  socket_ = net::OpenTcpSocket();
  if (socket_ == net::kInvalidSocket) return kConnectFailed;
  if (net::Connect(socket_, ip, port, kConnectTimeoutMs) != 0 ||
      net::SelectEvents(socket_, event_window_, kSocketEventMessage, kReadCloseEvents) != 0) {
    CloseSocket();
    return kConnectFailed;
  }
  return kConnected;
}

void Connection::Close() { CloseSocket(); }

void Connection::CloseSocket() {
  if (socket_ == net::kInvalidSocket) return;
  net::CloseSocket(socket_);
  socket_ = net::kInvalidSocket;
}

void Connection::SelectEvents(std::uint32_t events) {
  net::SelectEvents(socket_, event_window_, kSocketEventMessage, events);
}

void Connection::Queue(const std::uint8_t* bytes, std::size_t length) {
  if (!outbox_.Add(bytes, length)) {
    LogSendError(net::error::kNoBufferSpace);
    return;
  }
  SelectEvents(kReadWriteCloseEvents);
}

void Connection::SendFrame(const std::uint8_t* frame, std::size_t length) {
  // Frames keep their order: while older bytes wait, a new frame waits too.
  if (!outbox_.empty()) {
    Queue(frame, length);
    return;
  }
  const int sent = net::Send(socket_, frame, length);
  if (sent == net::kSocketError) {
    const int code = net::LastError();
    if (code != net::error::kWouldBlock) {
      LogSendError(code);
      return;
    }
    WriteErrorLog(kWouldBlockStoredLine);
    Queue(frame, length);
    return;
  }
  // The socket took part of the frame: the rest goes first at the next write
  // event. The outbox is empty here, so the rest always fits.
  if (static_cast<std::size_t>(sent) < length) Queue(frame + sent, length - sent);
}

}  // namespace corvant
