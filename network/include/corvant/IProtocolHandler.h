#pragma once
// The game's callback interface of the network library: 103 operations in a
// fixed slot order (74 in the legacy build of the older revision). Slots 0 to
// 4 are the connection and the local relays; slot 5 + k belongs to the k-th
// incoming message of the build's revision in ProtocolTable.def, whose row
// gives its arguments (one per field kind, see ProtocolFields.h).
//
// Texts and arrays handed to an operation are valid only during the call.
// The library never creates, copies or deletes a handler; the game derives its
// handlers from a base of its own with an empty body for every operation.
#include <cstdint>

#include "corvant/ProtocolFields.h"
#include "corvant/ProtocolMacros.h"

class IProtocolHandler {
 public:
  virtual void OnConnect() = 0;                    // 0: the connection stands
  virtual void OnSocketError(int error_code) = 0;  // 1: the connection failed or broke
  virtual void OnClose() = 0;                      // 2: the server closed the connection
  virtual void OnProtocolEvent(std::uint32_t type, std::uint32_t command,
                               std::uint32_t parameter) = 0;  // 3: SendEvent
  virtual void OnProtocolMoveMap(std::uint16_t map) = 0;       // 4: SendMoveMap

#define CORVANT_INCOMING(id, name, ...) \
  virtual void OnProtocol##name(CORVANT_PARAM_TYPES(__VA_ARGS__)) = 0;
#include "corvant/ProtocolTable.def"

 protected:
  // Not deleted through this interface.
  ~IProtocolHandler() = default;
};
