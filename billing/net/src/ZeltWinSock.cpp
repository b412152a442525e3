#include "ZeltWinSock.h"

#include "murrel/BillingProtocol.h"

namespace murrel {

namespace net = plat::net;

namespace {

base::FramedConnectionSettings Settings() {
  base::FramedConnectionSettings settings;
  settings.event_message = kSocketEventMessage;
  settings.receive_capacity = kReceiveBufferSize;
  settings.max_read = kMaxReadSize;
  settings.connect_timeout_ms = kConnectTimeoutMs;
  return settings;
}

}  // namespace

ZeltWinSock::ZeltWinSock(IBillingHandler* handler) : handler_(handler), link_(*this, Settings()) {}

ZeltWinSock::~ZeltWinSock() {
  connected_ = false;
  link_.Close();
  Destroy();
}

bool ZeltWinSock::Create(plat::app::Window* parent) {
  if (parent != nullptr && parent->Exists()) return CreateChild(parent, plat::win::Rect{}, 0, 0);
  return CreateTopLevel("", plat::win::Rect{}, plat::win::style::kPopup);
}

void ZeltWinSock::Report(std::uint16_t code) {
  if (handler_ != nullptr) handler_->OnError(code);
}

void ZeltWinSock::Connect(const char* ip) {
  connected_ = false;
  switch (link_.Connect(ip, kBillingPort, Handle())) {
    case base::FramedConnection::ConnectResult::kConnected:
      break;
    case base::FramedConnection::ConnectResult::kNoSocket:
      Report(BillingError::kSocket);
      return;
    case base::FramedConnection::ConnectResult::kNotConnected:
      // The failed attempt leaves the socket open: the caller disconnects.
      Report(BillingError::kConnect);
      return;
    case base::FramedConnection::ConnectResult::kSelectFailed:
      Report(BillingError::kWsaAsyncSelect);
      return;
  }
  connected_ = true;
  if (handler_ != nullptr) handler_->OnState(BillingState::kConnected);
}

void ZeltWinSock::Disconnect() {
  if (!link_.is_open()) return;
  if (!link_.StopEvents()) {
    Report(BillingError::kWsaAsyncSelect);
    return;
  }
  connected_ = false;
  if (link_.Close() != 0) Report(BillingError::kCloseSocket);
}

void ZeltWinSock::Send(base::FrameWriter frame) {
  if (!connected_ || frame.problem() != base::FrameWriter::Problem::kNone) {
    Report(BillingError::kSend);
    return;
  }
  std::size_t length = 0;
  const std::uint8_t* bytes = frame.Finish(&length);
  link_.Send(bytes, length);
}

intptr_t ZeltWinSock::WindowProc(std::uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == kSocketEventMessage) {
    // The error half of the event is not looked at: the read or close that
    // follows tells the caller what happened.
    link_.OnSocketEvent(static_cast<net::Socket>(wparam), net::EventOf(lparam), 0);
    return 0;
  }
  return Window::WindowProc(message, wparam, lparam);
}

void ZeltWinSock::OnFrame(const std::uint8_t* frame, std::size_t length, const std::uint8_t* /*next*/) {
  if (handler_ != nullptr) DispatchBillingFrame(frame, length, *handler_);
}

void ZeltWinSock::OnPeerClosed() {
  // The socket stays open until the caller disconnects.
  connected_ = false;
  if (handler_ != nullptr) handler_->OnState(BillingState::kClosed);
}

bool ZeltWinSock::OnSendFailed(int error) {
  (void)error;
  // The caller hears of it and disconnects; until then the socket stays.
  Report(BillingError::kSend);
  return false;
}

void ZeltWinSock::OnOutboxFull() { Report(BillingError::kSend); }

void ZeltWinSock::OnSelectFailed() { Report(BillingError::kWsaAsyncSelect); }

void ZeltWinSock::OnReceiveFailed(int error) {
  (void)error;
  Report(BillingError::kRecv);
}

void ZeltWinSock::OnBrokenStream(std::size_t bad_length) {
  (void)bad_length;
  // Nothing behind a length no frame can have can be framed again.
  connected_ = false;
  link_.Close();
  Report(BillingError::kRecv);
}

}  // namespace murrel
