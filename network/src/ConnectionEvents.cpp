// The event window's procedure and the read and write events.
#include "Connection.h"
#include "ErrorLog.h"
#include "MessageDecoder.h"
#include "SendErrorLog.h"
#include "platform/net/errors.h"

namespace corvant {

namespace net = plat::net;

intptr_t Connection::HandleMessage(plat::win::WindowHandle window, std::uint32_t message,
                                   uintptr_t wparam, intptr_t lparam) {
  if (message == kSocketEventMessage) {
    OnSocketEvent(static_cast<net::Socket>(wparam), net::EventOf(lparam), net::ErrorOf(lparam));
  }
  return plat::win::DefaultHandling(window, message, wparam, lparam);
}

void Connection::OnSocketEvent(net::Socket socket, std::uint32_t event, int error) {
  // Events still queued for a socket that is closed or replaced are stale.
  if (socket == net::kInvalidSocket || socket != socket_) return;
  if (error != 0) {
    if (handler_ != nullptr) handler_->OnSocketError(error);
    if (socket_ == socket) CloseSocket();
    return;
  }
  switch (event) {
    case net::event::kRead:
      OnSocketRead();
      break;
    case net::event::kWrite:
      OnSocketWrite();
      break;
    case net::event::kConnect:
      if (handler_ != nullptr) handler_->OnConnect();
      break;
    case net::event::kClose:
      // The socket stays open until SendClose.
      if (handler_ != nullptr) handler_->OnClose();
      break;
    default:
      break;
  }
}

void Connection::OnSocketWrite() {
  if (outbox_.empty()) {
    SelectEvents(kReadCloseEvents);
    return;
  }
  const int sent = net::Send(socket_, outbox_.data(), outbox_.size());
  if (sent == net::kSocketError) {
    WriteErrorLog(kWriteEventFailedLine);
    SelectEvents(kReadWriteCloseEvents);
    return;
  }
  outbox_.Consume(static_cast<std::size_t>(sent));
  if (!outbox_.empty()) {
    SelectEvents(kReadWriteCloseEvents);
    return;
  }
  WriteErrorLog(kWriteEventSentLine);
  SelectEvents(kReadCloseEvents);
}

void Connection::OnSocketRead() {
  // A handler that runs a message loop of its own (a modal box) must not see
  // later frames before it returns: the nested read waits for this one.
  if (dispatching_) {
    read_deferred_ = true;
    return;
  }
  const net::Socket reading = socket_;
  do {
    read_deferred_ = false;
    FrameList frames;
    const bool stream_ok = ReceiveFrames(&frames);
    DispatchFrames(frames);
    // A handler may have closed or replaced the connection meanwhile.
    if (socket_ != reading) return;
    if (!stream_ok) {
      FailStream();
      return;
    }
  } while (read_deferred_);
}

bool Connection::ReceiveFrames(FrameList* frames) {
  const int received = net::Receive(socket_, assembler_.FreeSpace(), assembler_.FreeSize());
  if (received > 0) assembler_.Commit(static_cast<std::size_t>(received));
  return assembler_.Cut(frames) == FrameAssembler::CutResult::kOk;
}

void Connection::DispatchFrames(const FrameList& frames) {
  dispatching_ = true;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Read for each frame: a handler may install another during its call.
    if (handler_ == nullptr) continue;
    switch (DispatchFrame(frames.frame(i), frames.length(i), *handler_)) {
      case DispatchResult::kMalformed:
        WriteErrorLogF("Message [0x%04X] shorter than its fields, dropped.", FrameId(frames.frame(i)));
        break;
      case DispatchResult::kTooManyEntries:
        WriteErrorLogF("Message [0x%04X] lists more entries than it can hold, dropped.",
                       FrameId(frames.frame(i)));
        break;
      case DispatchResult::kDelivered:
      case DispatchResult::kUnknownId:
        break;
    }
  }
  dispatching_ = false;
}

void Connection::FailStream() {
  // Nothing behind an impossible length can be framed again.
  WriteErrorLogF("Frame length [%zu] out of range, connection closed.", assembler_.bad_length());
  assembler_.Reset();
  const net::Socket failed = socket_;
  if (handler_ != nullptr) handler_->OnSocketError(net::error::kConnectionAborted);
  if (socket_ == failed) CloseSocket();
}

}  // namespace corvant
