// The exports other than the requests.
#include "Connection.h"
#include "ExportGuard.h"
#include "corvant/Corvant.h"
#include "platform/net/errors.h"

using corvant::Connection;
using corvant::Guarded;

// Start answers 1 or the startup error; an escaped exception gives kNotInitialised instead.
int InitDll() { return Guarded("InitDll", plat::net::error::kNotInitialised, [] { return Connection::Instance().Start(); }); }

std::uint16_t Connect(plat::win::WindowHandle parent, const char* address, std::uint16_t port) {
  // The event window is the library's own (see Connection::EnsureEventWindow).
  (void)parent;
  // An exception answers kConnectFailed, the same as a refused connection.
  return Guarded("Connect", corvant::kConnectFailed, [&] { return Connection::Instance().Connect(address, port); });
}

// Only stores the pointer; with nullptr, incoming frames and socket events reach no handler.
void ChangePointer(IProtocolHandler* handler) {
  Guarded("ChangePointer", [&] { Connection::Instance().SetHandler(handler); });
}

void SetLocal(int local) {
  Guarded("SetLocal", [&] { Connection::Instance().SetLocal(local); });
}

void SendClose() {
  Guarded("SendClose", [] { Connection::Instance().Close(); });
}

// Sends nothing: it calls the installed handler at once, on the caller's thread, and does nothing
// when none is installed.
void SendEvent(std::uint32_t type, std::uint32_t command, std::uint32_t parameter) {
  Guarded("SendEvent", [&] {
    if (IProtocolHandler* handler = Connection::Instance().handler()) {
      handler->OnProtocolEvent(type, command, parameter);
    }
  });
}

void SendMoveMap(std::uint16_t map) {
  Guarded("SendMoveMap", [&] {
    if (IProtocolHandler* handler = Connection::Instance().handler()) handler->OnProtocolMoveMap(map);
  });
}
