// The event window's procedure and what the socket events tell the handler.
#include "Connection.h"
#include "ErrorLog.h"
#include "MessageDecoder.h"
#include "platform/net/errors.h"
#include "platform/win/messages.h"

namespace corvant {

namespace net = plat::net;

intptr_t Connection::HandleMessage(plat::win::WindowHandle window, std::uint32_t message,
                                   uintptr_t wparam, intptr_t lparam) {
  if (message == kSocketEventMessage) {
    link_.OnSocketEvent(static_cast<net::Socket>(wparam), net::EventOf(lparam), net::ErrorOf(lparam));
  }
  if (message == plat::win::msg::kTimer && wparam == kLogSummaryTimer) {
    TickLogs();
    return 0;
  }
  return plat::win::DefaultHandling(window, message, wparam, lparam);
}

bool Connection::OnEventError(int error) {
  if (handler_ != nullptr) handler_->OnSocketError(error);
  return true;
}

void Connection::OnConnectEvent() {
  if (handler_ != nullptr) handler_->OnConnect();
}

void Connection::OnPeerClosed() {
  // The socket stays open until SendClose, and what is sent still goes out
  // (the peer may only have stopped sending).
  if (handler_ != nullptr) handler_->OnClose();
}

void Connection::OnFrame(const std::uint8_t* frame, std::size_t length, const std::uint8_t* next) {
  TickLogs();
  // Read for each frame: a handler may install another during its call.
  if (handler_ == nullptr) return;
  switch (dispatcher_.Dispatch(frame, length, next, *handler_)) {
    case DispatchResult::kMalformed:
      dropped_frames_.Event("Message [0x%04X] shorter than its fields, dropped.", FrameId(frame));
      break;
    case DispatchResult::kTooManyEntries:
      dropped_frames_.Event("Message [0x%04X] lists more entries than it can hold, dropped.", FrameId(frame));
      break;
    case DispatchResult::kDelivered:
    case DispatchResult::kUnknownId:
      break;
  }
}

void Connection::OnBrokenStream(std::size_t bad_length) {
  // Nothing behind an impossible length can be framed again.
  WriteErrorLogF("Frame length [%zu] out of range, connection closed.", bad_length);
  if (handler_ != nullptr) handler_->OnSocketError(net::error::kConnectionAborted);
}

}  // namespace corvant
