// The library's exports.
#include "BillingFrames.h"
#include "BillingLibrary.h"
#include "murrel/Murrel.h"

using murrel::BillingLibrary;

void InitDll(plat::app::Window* parent, IBillingHandler* handler) { BillingLibrary::Instance().Init(parent, handler); }

void ExitDll() { BillingLibrary::Instance().Exit(); }

void Murrel_Connect(const char* ip) { BillingLibrary::Instance().Connect(ip); }

void Murrel_Disconnect() { BillingLibrary::Instance().Disconnect(); }

void Murrel_HostToIP(const char* host, char* out) { BillingLibrary::Instance().HostToIP(host, out); }

void SendLogIn(std::uint16_t application, const char* user_id, const char* password) {
  BillingLibrary::Instance().Send(murrel::LogInFrame(application, user_id, password));
}

void SendForceDisconnect() { BillingLibrary::Instance().Send(murrel::ForceDisconnectFrame()); }

void SendDummy() { BillingLibrary::Instance().Send(murrel::DummyFrame()); }
