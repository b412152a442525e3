#include "ZeltWinSock.h"

#include <algorithm>

#include "murrel/BillingProtocol.h"
#include "platform/net/errors.h"

namespace murrel {

namespace net = plat::net;

ZeltWinSock::ZeltWinSock(IBillingHandler* handler) : handler_(handler) {}

ZeltWinSock::~ZeltWinSock() {
  *alive_ = false;
  CloseSocket();
  Destroy();
}

bool ZeltWinSock::Create(plat::app::Window* parent) {
  if (parent != nullptr && parent->Exists()) return CreateChild(parent, plat::win::Rect{}, 0, 0);
  return CreateTopLevel("", plat::win::Rect{}, plat::win::style::kPopup);
}

void ZeltWinSock::Report(std::uint16_t code) {
  if (handler_ != nullptr) handler_->OnError(code);
}

void ZeltWinSock::CloseSocket() {
  connected_ = false;
  if (socket_ == net::kInvalidSocket) return;
  net::CloseSocket(socket_);
  socket_ = net::kInvalidSocket;
}

void ZeltWinSock::Connect(const char* ip) {
  // A second connection replaces the first instead of leaving it open.
  CloseSocket();
  socket_ = net::OpenTcpSocket();
  if (socket_ == net::kInvalidSocket) {
    Report(BillingError::kSocket);
    return;
  }
  // A failed attempt leaves the socket open: the caller disconnects.
  const std::uint32_t address = net::ParseIPv4(ip);
  if (address == net::kNoAddress || net::Connect(socket_, address, kBillingPort, kConnectTimeoutMs) != 0) {
    Report(BillingError::kConnect);
    return;
  }
  if (net::SelectEvents(socket_, Handle(), kSocketEventMessage, kReadCloseEvents) != 0) {
    CloseSocket();
    Report(BillingError::kWsaAsyncSelect);
    return;
  }
  received_.Reset();
  outbox_.Clear();
  connected_ = true;
  if (handler_ != nullptr) handler_->OnState(BillingState::kConnected);
}

void ZeltWinSock::Disconnect() {
  if (socket_ == net::kInvalidSocket) return;
  if (net::SelectEvents(socket_, Handle(), 0, 0) != 0) {
    Report(BillingError::kWsaAsyncSelect);
    return;
  }
  connected_ = false;
  const int closed = net::CloseSocket(socket_);
  socket_ = net::kInvalidSocket;
  if (closed != 0) Report(BillingError::kCloseSocket);
}

void ZeltWinSock::Send(corvant::FrameWriter frame) {
  if (!connected_ || frame.problem() != corvant::FrameWriter::Problem::kNone) {
    Report(BillingError::kSend);
    return;
  }
  std::size_t length = 0;
  const std::uint8_t* bytes = frame.Finish(&length);
  // Frames keep their order: while older bytes wait, a new frame waits too.
  if (!outbox_.empty()) {
    Queue(bytes, length);
    return;
  }
  const int sent = net::Send(socket_, bytes, length);
  if (sent == net::kSocketError) {
    if (net::LastError() == net::error::kWouldBlock) {
      Queue(bytes, length);
    } else {
      Report(BillingError::kSend);
    }
    return;
  }
  if (static_cast<std::size_t>(sent) < length) Queue(bytes + sent, length - static_cast<std::size_t>(sent));
}

void ZeltWinSock::Queue(const std::uint8_t* bytes, std::size_t count) {
  if (!outbox_.Add(bytes, count)) {
    Report(BillingError::kSend);
    return;
  }
  if (net::SelectEvents(socket_, Handle(), kSocketEventMessage, kReadWriteCloseEvents) != 0) {
    Report(BillingError::kWsaAsyncSelect);
  }
}

intptr_t ZeltWinSock::WindowProc(std::uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == kSocketEventMessage) {
    // The error half of the event is not looked at: the read or close that
    // follows tells the caller what happened.
    OnSocket(static_cast<net::Socket>(wparam), net::EventOf(lparam));
    return 0;
  }
  return Window::WindowProc(message, wparam, lparam);
}

void ZeltWinSock::OnSocket(net::Socket socket, std::uint32_t event) {
  // Events still queued for a socket that is closed or replaced are stale.
  if (socket == net::kInvalidSocket || socket != socket_) return;
  switch (event) {
    case net::event::kRead:
      OnRead();
      break;
    case net::event::kWrite:
      OnWrite();
      break;
    case net::event::kClose:
      // The socket stays open until the caller disconnects.
      connected_ = false;
      if (handler_ != nullptr) handler_->OnState(BillingState::kClosed);
      break;
    default:
      break;
  }
}

void ZeltWinSock::OnWrite() {
  if (outbox_.empty()) {
    net::SelectEvents(socket_, Handle(), kSocketEventMessage, kReadCloseEvents);
    return;
  }
  const int sent = net::Send(socket_, outbox_.data(), outbox_.size());
  if (sent == net::kSocketError) {
    if (net::LastError() == net::error::kWouldBlock) return;
    outbox_.Clear();
    Report(BillingError::kSend);
    return;
  }
  outbox_.Consume(static_cast<std::size_t>(sent));
  if (outbox_.empty()) net::SelectEvents(socket_, Handle(), kSocketEventMessage, kReadCloseEvents);
}

void ZeltWinSock::OnRead() {
  // A handler that runs a message loop of its own must not see later frames
  // before it returns: the nested read waits for this one.
  if (dispatching_) {
    read_deferred_ = true;
    return;
  }
  const net::Socket reading = socket_;
  do {
    read_deferred_ = false;
    corvant::FrameList frames;
    const ReadResult result = ReceiveFrames(&frames);
    if (result == ReadResult::kFailed) {
      Report(BillingError::kRecv);
      return;
    }
    if (!Dispatch(frames)) return;
    // A handler may have closed or replaced the connection meanwhile.
    if (socket_ != reading) return;
    if (result == ReadResult::kBrokenStream) {
      // Nothing behind a length no frame can have can be framed again.
      received_.Reset();
      CloseSocket();
      Report(BillingError::kRecv);
      return;
    }
  } while (read_deferred_);
}

ZeltWinSock::ReadResult ZeltWinSock::ReceiveFrames(corvant::FrameList* frames) {
  // Never more than the buffer has room for: a held partial frame is always
  // shorter than the buffer, so there is room.
  const std::size_t room = std::min(kMaxReadSize, received_.FreeSize());
  const int count = net::Receive(socket_, received_.FreeSpace(), room);
  if (count == net::kSocketError) {
    return net::LastError() == net::error::kWouldBlock ? ReadResult::kOk : ReadResult::kFailed;
  }
  received_.Commit(static_cast<std::size_t>(count));
  return received_.Cut(frames) == BillingAssembler::CutResult::kOk ? ReadResult::kOk : ReadResult::kBrokenStream;
}

bool ZeltWinSock::Dispatch(const corvant::FrameList& frames) {
  const std::shared_ptr<bool> alive = alive_;
  const net::Socket reading = socket_;
  dispatching_ = true;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (handler_ != nullptr) DispatchBillingFrame(frames.frame(i), frames.length(i), *handler_);
    if (!*alive) return false;
    // A handler that disconnected wants no more of this connection.
    if (socket_ != reading) break;
  }
  dispatching_ = false;
  return true;
}

}  // namespace murrel
