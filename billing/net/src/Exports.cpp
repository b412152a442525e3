// The library's exports. They are C functions: an exception (from the library,
// or from the caller's handler called inside an export) must not cross into
// the caller. What escapes is written to standard error and reported to the
// handler as the failure of that operation.
#include <cstdio>
#include <exception>

#include "BillingFrames.h"
#include "BillingLibrary.h"
#include "murrel/BillingProtocol.h"
#include "murrel/Murrel.h"

using murrel::BillingLibrary;

namespace {

template <class Body>
void Guarded(const char* export_name, std::uint16_t failure_code, Body&& body) noexcept {
  const char* what = "unknown";
  try {
    body();
    return;
  } catch (const std::exception& e) {
    what = e.what();
    std::fprintf(stderr, "Murrel: %s stopped by an exception: %s\n", export_name, what);
  } catch (...) {
    std::fprintf(stderr, "Murrel: %s stopped by an exception: %s\n", export_name, what);
  }
  // The handler hears of the failure; a handler that throws again is not heard further.
  try {
    BillingLibrary::Instance().Report(failure_code);
  } catch (...) {
  }
}

}  // namespace

void InitDll(plat::app::Window* parent, IBillingHandler* handler) {
  Guarded("InitDll", BillingError::kWsaStartup, [&] { BillingLibrary::Instance().Init(parent, handler); });
}

void ExitDll() {
  Guarded("ExitDll", BillingError::kCloseSocket, [] { BillingLibrary::Instance().Exit(); });
}

void Murrel_Connect(const char* ip) {
  Guarded("Murrel_Connect", BillingError::kConnect, [&] { BillingLibrary::Instance().Connect(ip); });
}

void Murrel_Disconnect() {
  Guarded("Murrel_Disconnect", BillingError::kCloseSocket, [] { BillingLibrary::Instance().Disconnect(); });
}

void Murrel_HostToIP(const char* host, char* out) {
  Guarded("Murrel_HostToIP", BillingError::kGetHostByName,
          [&] { BillingLibrary::Instance().HostToIP(host, out); });
}

void SendLogIn(std::uint16_t application, const char* user_id, const char* password) {
  Guarded("SendLogIn", BillingError::kSend,
          [&] { BillingLibrary::Instance().Send(murrel::LogInFrame(application, user_id, password)); });
}

void SendForceDisconnect() {
  Guarded("SendForceDisconnect", BillingError::kSend,
          [] { BillingLibrary::Instance().Send(murrel::ForceDisconnectFrame()); });
}

void SendDummy() {
  Guarded("SendDummy", BillingError::kSend, [] { BillingLibrary::Instance().Send(murrel::DummyFrame()); });
}
