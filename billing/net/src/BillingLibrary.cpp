/*
 * Holds the one per-process library state behind the exports. Init records the caller's window and
 * handler, starts the socket layer and makes the socket window; Connect, Disconnect and Send
 * forward to that window. Failures reach the handler through Report, never as return values.
 */
#include "BillingLibrary.h"

#include <cstdio>

#include "murrel/BillingProtocol.h"
#include "platform/net/socket.h"

namespace murrel {

namespace net = plat::net;

BillingLibrary& BillingLibrary::Instance() {
  // Destroyed when the library is unloaded, so that no window of it outlives
  // its code.
  static BillingLibrary library;
  return library;
}

void BillingLibrary::Report(std::uint16_t code) {
  if (handler_ != nullptr) handler_->OnError(code);
}

void BillingLibrary::Init(plat::app::Window* parent, IBillingHandler* handler) {
  // Exit runs first, so a repeated Init drops the earlier socket window, and the connection it
  // owns, before making a new one.
  Exit();
  parent_ = parent;
  parent_handle_ = parent != nullptr ? parent->Handle() : nullptr;
  handler_ = handler;
  if (net::Startup() != 0) {
    Report(BillingError::kWsaStartup);
    return;
  }
  auto window = std::make_unique<ZeltWinSock>(handler);
  // A failed Create is not reported here; socket_window_ stays null, so later Connect and Send
  // report kSocket and kSend.
  if (window->Create(parent)) socket_window_ = std::move(window);
}

void BillingLibrary::Exit() {
  socket_window_.reset();
  parent_ = nullptr;
  parent_handle_ = nullptr;
  handler_ = nullptr;
}

void BillingLibrary::Connect(const char* ip) {
  if (socket_window_ == nullptr) {
    Report(BillingError::kSocket);
    return;
  }
  socket_window_->Connect(ip);
}

void BillingLibrary::Disconnect() {
  if (socket_window_ != nullptr) socket_window_->Disconnect();
}

void BillingLibrary::HostToIP(const char* host, char* out) {
  std::uint32_t address = 0;
  // The first octet comes from the address's high byte, so 0x7F000001 prints as 127.0.0.1.
  if (host == nullptr || out == nullptr || !net::LookUpHostIPv4(host, &address)) {
    Report(BillingError::kGetHostByName);
    return;
  }
  // "255.255.255.255" and its NUL fill the 16 bytes the caller has.
  std::snprintf(out, 16, "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xFF, (address >> 8) & 0xFF,
                address & 0xFF);
}

void BillingLibrary::Send(base::FrameWriter frame) {
  if (socket_window_ == nullptr) {
    Report(BillingError::kSend);
    return;
  }
  socket_window_->Send(frame);
}

}  // namespace murrel
