#include "base/FramedConnection.h"

#include <algorithm>

#include "platform/net/errors.h"

namespace base {

namespace net = plat::net;

FramedConnection::FramedConnection(FramedConnectionOwner& owner, const FramedConnectionSettings& settings)
    : owner_(owner), settings_(settings), received_(settings.receive_capacity) {}

FramedConnection::~FramedConnection() {
  *alive_ = false;
  Close();
}

FramedConnection::ConnectResult FramedConnection::Connect(const char* address, std::uint16_t port,
                                                          plat::win::WindowHandle window) {
  // A second connection replaces the first instead of leaving it open.
  Close();
  received_.Reset();
  outbox_.Clear();
  window_ = window;
  socket_ = net::OpenTcpSocket();
  if (socket_ == net::kInvalidSocket) return ConnectResult::kNoSocket;
  const std::uint32_t ip = address != nullptr ? net::ParseIPv4(address) : net::kNoAddress;
  if (ip == net::kNoAddress || net::Connect(socket_, ip, port, settings_.connect_timeout_ms) != 0) {
    return ConnectResult::kNotConnected;
  }
  if (!SelectEvents(kReadCloseEvents)) {
    Close();
    return ConnectResult::kSelectFailed;
  }
  return ConnectResult::kConnected;
}

bool FramedConnection::StopEvents() { return net::SelectEvents(socket_, window_, 0, 0) == 0; }

int FramedConnection::Close() {
  if (socket_ == net::kInvalidSocket) return 0;
  const int closed = net::CloseSocket(socket_);
  socket_ = net::kInvalidSocket;
  outbox_.Clear();
  return closed;
}

bool FramedConnection::SelectEvents(std::uint32_t events) {
  return net::SelectEvents(socket_, window_, settings_.event_message, events) == 0;
}

void FramedConnection::CloseIfStill(net::Socket socket, const std::shared_ptr<bool>& alive) {
  if (*alive && socket_ == socket) Close();
}

void FramedConnection::FailSend(int error) {
  const std::shared_ptr<bool> alive = alive_;
  const net::Socket failed = socket_;
  if (owner_.OnSendFailed(error)) CloseIfStill(failed, alive);
}

void FramedConnection::Queue(const std::uint8_t* bytes, std::size_t count) {
  if (!outbox_.Add(bytes, count)) {
    owner_.OnOutboxFull();
    return;
  }
  if (!SelectEvents(kReadWriteCloseEvents)) owner_.OnSelectFailed();
}

void FramedConnection::Send(const std::uint8_t* frame, std::size_t length) {
  // Frames keep their order: while older bytes wait, a new frame waits too.
  if (!outbox_.empty()) {
    Queue(frame, length);
    return;
  }
  const int sent = net::Send(socket_, frame, length);
  if (sent == net::kSocketError) {
    const int error = net::LastError();
    if (error != net::error::kWouldBlock) {
      FailSend(error);
      return;
    }
    owner_.OnSendTrace(FramedConnectionOwner::SendTrace::kQueuedOnWouldBlock);
    Queue(frame, length);
    return;
  }
  // The socket took part of the frame: the rest goes first at the next write
  // event. The outbox is empty here, so the rest always fits.
  const std::size_t taken = static_cast<std::size_t>(sent);
  if (taken < length) Queue(frame + taken, length - taken);
}

void FramedConnection::OnSocketEvent(net::Socket socket, std::uint32_t event, int error) {
  // Events still queued for a socket that is closed or replaced are stale.
  if (socket == net::kInvalidSocket || socket != socket_) return;
  if (error != 0) {
    const std::shared_ptr<bool> alive = alive_;
    if (owner_.OnEventError(error)) {
      CloseIfStill(socket, alive);
      return;
    }
    if (!*alive || socket_ != socket) return;
  }
  switch (event) {
    case net::event::kRead:
      OnRead();
      break;
    case net::event::kWrite:
      OnWrite();
      break;
    case net::event::kConnect:
      owner_.OnConnectEvent();
      break;
    case net::event::kClose:
      // The socket stays open until its owner closes it.
      owner_.OnPeerClosed();
      break;
    default:
      break;
  }
}

void FramedConnection::OnWrite() {
  if (outbox_.empty()) {
    SelectEvents(kReadCloseEvents);
    return;
  }
  const int sent = net::Send(socket_, outbox_.data(), outbox_.size());
  if (sent == net::kSocketError) {
    const int error = net::LastError();
    owner_.OnSendTrace(FramedConnectionOwner::SendTrace::kWriteEventFailed);
    if (error == net::error::kWouldBlock) {
      SelectEvents(kReadWriteCloseEvents);
      return;
    }
    // Nothing waiting can reach the peer any more.
    outbox_.Clear();
    FailSend(error);
    return;
  }
  outbox_.Consume(static_cast<std::size_t>(sent));
  if (!outbox_.empty()) {
    SelectEvents(kReadWriteCloseEvents);
    return;
  }
  owner_.OnSendTrace(FramedConnectionOwner::SendTrace::kWriteEventDrained);
  SelectEvents(kReadCloseEvents);
}

void FramedConnection::OnRead() {
  // A handler that runs a message loop of its own (a modal box) must not see
  // later frames before it returns: the nested read waits for this one.
  if (dispatching_) {
    read_deferred_ = true;
    return;
  }
  const std::shared_ptr<bool> alive = alive_;
  const net::Socket reading = socket_;
  do {
    read_deferred_ = false;
    const ReadResult result = ReceiveFrames();
    // An owner call closed, replaced or destroyed the connection meanwhile.
    if (result == ReadResult::kFailed || result == ReadResult::kStopped) return;
    if (result == ReadResult::kBrokenStream) {
      // Nothing behind a length no frame can have can be framed again.
      const std::size_t bad_length = received_.bad_length();
      received_.Reset();
      owner_.OnBrokenStream(bad_length);
      CloseIfStill(reading, alive);
      return;
    }
  } while (read_deferred_);
}

FramedConnection::ReadResult FramedConnection::ReceiveFrames() {
  // Never more than the buffer has room for: after a good cut a held partial
  // frame is always shorter than the buffer, so there is room.
  std::size_t room = received_.FreeSize();
  if (settings_.max_read > 0) room = std::min(room, settings_.max_read);
  const int count = net::Receive(socket_, received_.FreeSpace(), room);
  if (count == net::kSocketError) {
    const int error = net::LastError();
    if (error == net::error::kWouldBlock) return ReadResult::kOk;
    owner_.OnReceiveFailed(error);
    return ReadResult::kFailed;
  }
  received_.Commit(static_cast<std::size_t>(count));
  return HandOnFrames();
}

FramedConnection::ReadResult FramedConnection::HandOnFrames() {
  const std::shared_ptr<bool> alive = alive_;
  const net::Socket reading = socket_;
  dispatching_ = true;
  // Each frame is handed on where it lies, as soon as it is cut: the buffer
  // takes no bytes until this loop's next receive (a nested read waits).
  const FrameAssembler::CutResult cut =
      received_.HandEach([&](const std::uint8_t* frame, std::size_t length, const std::uint8_t* next) {
        owner_.OnFrame(frame, length, next);
        // An owner that closed or replaced the connection wants no more of this one.
        return *alive && socket_ == reading;
      });
  if (!*alive) return ReadResult::kStopped;
  dispatching_ = false;
  if (socket_ != reading || cut == FrameAssembler::CutResult::kStopped) return ReadResult::kStopped;
  return cut == FrameAssembler::CutResult::kBadLength ? ReadResult::kBrokenStream : ReadResult::kOk;
}

}  // namespace base
