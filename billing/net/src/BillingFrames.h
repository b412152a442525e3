#pragma once
// The billing protocol's frames: the requests the library sends, and the
// decoding of one complete incoming frame into a call on the handler.
#include <cstddef>
#include <cstdint>

#include "base/FrameAssembly.h"
#include "base/FrameWriter.h"
#include "murrel/IBillingHandler.h"

namespace murrel {

// The receive buffer: a frame longer than it can hold breaks the stream.
constexpr std::size_t kReceiveBufferSize = 8192;
// The most one read event takes from the socket.
constexpr std::size_t kMaxReadSize = 4096;
using BillingAssembler = base::BasicFrameAssembler<kReceiveBufferSize>;

base::FrameWriter LogInFrame(std::uint16_t application, const char* user_id, const char* password);
base::FrameWriter ForceDisconnectFrame();
base::FrameWriter DummyFrame();

enum class DispatchResult {
  kDelivered,  // the handler was called
  kUnknownId,  // ignored
  kTooShort,   // fewer field bytes than the message has: ignored
};

// `frame` is one whole frame of `length` (at least 6) bytes.
DispatchResult DispatchBillingFrame(const std::uint8_t* frame, std::size_t length, IBillingHandler& handler);

}  // namespace murrel
