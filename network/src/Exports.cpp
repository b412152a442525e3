// The exports other than the requests.
#include "Connection.h"
#include "corvant/Corvant.h"

using corvant::Connection;

int InitDll() { return Connection::Instance().Start(); }

std::uint16_t Connect(plat::win::WindowHandle parent, const char* address, std::uint16_t port) {
  // The event window is the library's own (see Connection::EnsureEventWindow).
  (void)parent;
  return Connection::Instance().Connect(address, port);
}

void ChangePointer(IProtocolHandler* handler) { Connection::Instance().SetHandler(handler); }

void SetLocal(int local) { Connection::Instance().SetLocal(local); }

void SendClose() { Connection::Instance().Close(); }

void SendEvent(std::uint32_t type, std::uint32_t command, std::uint32_t parameter) {
  if (IProtocolHandler* handler = Connection::Instance().handler()) {
    handler->OnProtocolEvent(type, command, parameter);
  }
}

void SendMoveMap(std::uint16_t map) {
  if (IProtocolHandler* handler = Connection::Instance().handler()) handler->OnProtocolMoveMap(map);
}
