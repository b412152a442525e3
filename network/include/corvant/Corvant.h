#pragma once
// The network library's exports: plain functions with undecorated names.
// Everything runs on the UI thread; none of them throws, and the requests
// answer nothing (a request that cannot be sent is written to the daily error
// log and lost).
#include <cstdint>

#include "corvant/IProtocolHandler.h"
#include "corvant/ProtocolFields.h"
#include "corvant/ProtocolMacros.h"
#include "platform/win/window.h"

#define CORVANT_API __attribute__((visibility("default")))

extern "C" {

// Starts the socket layer: 1 on success; otherwise shows a message box and
// answers the start-up error number.
CORVANT_API int InitDll();
// Connects to a dotted IPv4 address: 1 when the connection stands, 2 when it
// failed. Socket events then arrive through the message loop.
CORVANT_API std::uint16_t Connect(plat::win::WindowHandle parent, const char* address,
                                  std::uint16_t port);
// Installs the handler of every later callback (not owned).
CORVANT_API void ChangePointer(IProtocolHandler* handler);
// Records whether the game plays without a server.
CORVANT_API void SetLocal(int local);
// Closes the connection.
CORVANT_API void SendClose();
// Local relays: call the handler's OnProtocolEvent / OnProtocolMoveMap at
// once; nothing goes on the wire.
CORVANT_API void SendEvent(std::uint32_t type, std::uint32_t command, std::uint32_t parameter);
CORVANT_API void SendMoveMap(std::uint16_t map);

// One export per request of ProtocolTable.def: Send<name>(fields in wire order).
#define CORVANT_REQUEST(id, name, ...) \
  CORVANT_API void Send##name(CORVANT_PARAM_TYPES(__VA_ARGS__));
#include "corvant/ProtocolTable.def"

}  // extern "C"
