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

// The id of a frame of at least 5 bytes.
inline ProtocolMsgId FrameId(const std::uint8_t* frame) { return base::FrameIdAt(frame); }

// Reads the id at frame offset 3 and hands the fields (from offset 5 up to
// the end byte) to that id's decoder, which calls one operation of `handler`.
DispatchResult DispatchFrame(const std::uint8_t* frame, std::size_t length,
                             IProtocolHandler& handler);

// The decoder of one message: its fields (the frame from offset 5 up to the
// end byte) into one call on the handler.
using MessageDecoder = DispatchResult (*)(const std::uint8_t* fields, std::size_t size, IProtocolHandler&);

// Runs `decoder` (null: an id outside the table) on a frame of at least 6 bytes.
inline DispatchResult RunDecoder(MessageDecoder decoder, const std::uint8_t* frame, std::size_t length,
                                 IProtocolHandler& handler) {
  if (decoder == nullptr) return DispatchResult::kUnknownId;
  // The end byte is not a field; bytes behind the last field are ignored.
  return decoder(frame + ProtocolFrame::kFieldsOffset, length - ProtocolFrame::kFieldsOffset - 1, handler);
}

// The decoders by message id (null for ids the table lacks).
struct DecoderTableView {
  const MessageDecoder* by_id;
  std::size_t id_count;

  MessageDecoder Find(ProtocolMsgId id) const { return id < id_count ? by_id[id] : nullptr; }
};
DecoderTableView Decoders();

// Dispatches the frames of a stream in order as DispatchFrame does, looking
// up the decoder of the frame behind the current one before the current one
// is decoded: on a mixed stream the jump to a message's decoder is seldom
// foreseen, and the sooner its target is known, the less a wrong guess costs.
class FrameDispatcher {
 public:
  // Inline too, so that a caller's dispatcher can live in registers.
  FrameDispatcher() : decoders_(Decoders()), ahead_(decoders_.Find(ahead_id_)) {}
  // `next`: the complete frame dispatched after `frame`, or null when none is
  // known yet. Inline: the caller's loop then makes one call a frame, the
  // jump to the decoder.
  DispatchResult Dispatch(const std::uint8_t* frame, std::size_t length, const std::uint8_t* next,
                          IProtocolHandler& handler) {
    if (frame == nullptr || length < ProtocolFrame::kMinLength) return DispatchResult::kMalformed;
    const ProtocolMsgId id = FrameId(frame);
    // A branch, not a select: the jump below then need not wait for this
    // frame's id to be read.
    MessageDecoder decoder = ahead_;
    if (__builtin_expect(id != ahead_id_, 0)) decoder = decoders_.Find(id);
    if (next != nullptr) {
      ahead_id_ = FrameId(next);
      ahead_ = decoders_.Find(ahead_id_);
    }
    return RunDecoder(decoder, frame, length, handler);
  }

 private:
  // Held here so that the inline lookup needs no table of its own in every caller.
  DecoderTableView decoders_;
  // The decoder of the id last looked up ahead: a decoder depends on the id
  // alone, so a frame that is not the one foreseen is still decoded right.
  ProtocolMsgId ahead_id_ = 0;
  MessageDecoder ahead_ = nullptr;
};

}  // namespace corvant
