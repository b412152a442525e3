#pragma once
// Decoding of complete incoming frames into one call on the handler.
#include <cstddef>
#include <cstdint>

#include "base/FrameAssembly.h"
#include "corvant/IProtocolHandler.h"
#include "corvant/ProtocolFrame.h"

namespace corvant {

enum class DispatchResult {
  kDelivered,       // the message's operation was called
  kUnknownId,       // an id outside the table: dropped without a call
  kMalformed,       // too short for its fields, or a count the frame cannot hold: dropped
  kTooManyEntries,  // a list longer than its fixed arrays: dropped
};

// Reads the id at frame offset 3 and hands the fields (from offset 5 up to
// the end byte) to that id's decoder, which calls one operation of `handler`.
DispatchResult DispatchFrame(const std::uint8_t* frame, std::size_t length,
                             IProtocolHandler& handler);

// The id of a frame of at least 5 bytes.
inline ProtocolMsgId FrameId(const std::uint8_t* frame) { return base::FrameIdAt(frame); }

}  // namespace corvant
