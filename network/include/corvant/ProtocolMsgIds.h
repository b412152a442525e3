#pragma once
// The message ids of the game protocol, by name: request_id::k<name> for the
// requests and incoming_id::k<name> for the messages from the server.
#include <array>
#include <cstddef>

#include "corvant/ProtocolFrame.h"
#include "corvant/ProtocolMacros.h"

namespace corvant {

namespace request_id {
#define CORVANT_REQUEST(id, name, ...) constexpr ProtocolMsgId k##name = id;
#include "corvant/ProtocolTable.def"
}  // namespace request_id

namespace incoming_id {
#define CORVANT_INCOMING(id, name, ...) constexpr ProtocolMsgId k##name = id;
#include "corvant/ProtocolTable.def"
}  // namespace incoming_id

// Every incoming id in table order, which is the slot order.
constexpr ProtocolMsgId kIncomingIds[] = {
#define CORVANT_INCOMING(id, name, ...) id,
#include "corvant/ProtocolTable.def"
};
constexpr ProtocolMsgId kRequestIds[] = {
#define CORVANT_REQUEST(id, name, ...) id,
#include "corvant/ProtocolTable.def"
};
constexpr std::size_t kIncomingCount = sizeof kIncomingIds / sizeof kIncomingIds[0];
constexpr std::size_t kRequestCount = sizeof kRequestIds / sizeof kRequestIds[0];
// Slots before the first incoming message's.
constexpr int kFirstMessageSlot = 5;

// The IProtocolHandler slot of an incoming id; -1 for an id outside the table.
constexpr int SlotOfIncoming(ProtocolMsgId id) {
  for (std::size_t i = 0; i < kIncomingCount; ++i) {
    if (kIncomingIds[i] == id) return kFirstMessageSlot + static_cast<int>(i);
  }
  return -1;
}

constexpr bool IdsAscend() {
  for (std::size_t i = 1; i < kIncomingCount; ++i) {
    if (kIncomingIds[i - 1] >= kIncomingIds[i]) return false;
  }
  return true;
}
static_assert(IdsAscend(), "incoming rows must stand in ascending id order: it is the slot order");

}  // namespace corvant
