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

// The decoder of one message: its fields (the frame from offset 5 up to the
// end byte) into one call on the handler.
using MessageDecoder = DispatchResult (*)(const std::uint8_t* fields, std::size_t size, IProtocolHandler&);

// Dispatches the frames of a stream in order as DispatchFrame does, looking
// up the decoder of the frame behind the current one before the current one
// is decoded: on a mixed stream the jump to a message's decoder is seldom
// foreseen, and the sooner its target is known, the less a wrong guess costs.
class FrameDispatcher {
 public:
  FrameDispatcher();
  // `next`: the complete frame dispatched after `frame`, or null when none is known yet.
  DispatchResult Dispatch(const std::uint8_t* frame, std::size_t length, const std::uint8_t* next,
                          IProtocolHandler& handler);

 private:
  // The decoder of the id last looked up ahead: a decoder depends on the id
  // alone, so a frame that is not the one foreseen is still decoded right.
  ProtocolMsgId ahead_id_ = 0;
  MessageDecoder ahead_ = nullptr;
};

// The id of a frame of at least 5 bytes.
inline ProtocolMsgId FrameId(const std::uint8_t* frame) { return base::FrameIdAt(frame); }

}  // namespace corvant
