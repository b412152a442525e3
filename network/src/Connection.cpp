// Start-up, connecting, closing and sending.
#include "Connection.h"

#include <cstdlib>

#include "ErrorLog.h"
#include "SendErrorLog.h"
#include "platform/net/errors.h"
#include "platform/sys/message_box.h"
#include "platform/win/queue.h"

namespace corvant {

namespace net = plat::net;

namespace {

base::FramedConnectionSettings Settings() {
  base::FramedConnectionSettings settings;
  settings.event_message = kSocketEventMessage;
  settings.receive_capacity = ProtocolFrame::kMaxReceiveLength;
  settings.connect_timeout_ms = kConnectTimeoutMs;
  return settings;
}

}  // namespace

Connection& Connection::Instance() {
  static auto* connection = new Connection;
  return *connection;
}

Connection::Connection() : link_(*this, Settings()) {
  dropped_frames_.SetSummaryDue([this](std::uint64_t in_ms) { ScheduleSummary(in_ms); });
  send_errors_.SetSummaryDue([this](std::uint64_t in_ms) { ScheduleSummary(in_ms); });
}

void Connection::ScheduleSummary(std::uint64_t in_ms) {
  // Registered only now, after the first lines were written: handlers run in
  // reverse order of registration, so the log's own state is still there.
  static const bool at_exit = std::atexit([] { Instance().FlushLogs(); }) == 0;
  (void)at_exit;
  if (event_window_ != nullptr) {
    plat::win::SetTimer(event_window_, kLogSummaryTimer, static_cast<std::uint32_t>(in_ms) + 1);
  }
}

void Connection::TickLogs() {
  const bool pending = dropped_frames_.HasSummaryPending() || send_errors_.HasSummaryPending();
  dropped_frames_.Tick();
  send_errors_.Tick();
  const bool still = dropped_frames_.HasSummaryPending() || send_errors_.HasSummaryPending();
  if (pending && !still && event_window_ != nullptr) plat::win::KillTimer(event_window_, kLogSummaryTimer);
}

void Connection::FlushLogs() {
  dropped_frames_.Flush();
  send_errors_.Flush();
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
  if (link_.Connect(address, port, event_window_) != base::FramedConnection::ConnectResult::kConnected) {
    link_.Close();
    return kConnectFailed;
  }
  return kConnected;
}

void Connection::Close() { link_.Close(); }

void Connection::SendFrame(const std::uint8_t* frame, std::size_t length) { link_.Send(frame, length); }

bool Connection::OnSendFailed(int error) {
  // The frame is lost and only the log hears of it. A broken connection
  // reaches the game through the socket's error or close event, which the
  // platform posts even when a send met the break first: never from inside
  // the request, whose caller may be in the middle of anything.
  LogSendError(send_errors_, error);
  return false;
}

void Connection::OnOutboxFull() { LogSendError(send_errors_, net::error::kNoBufferSpace); }

void Connection::OnSendTrace(SendTrace trace) {
  switch (trace) {
    case SendTrace::kQueuedOnWouldBlock:
      WriteErrorLog(kWouldBlockStoredLine);
      break;
    case SendTrace::kWriteEventDrained:
      WriteErrorLog(kWriteEventSentLine);
      break;
    case SendTrace::kWriteEventFailed:
      WriteErrorLog(kWriteEventFailedLine);
      break;
  }
}

}  // namespace corvant
