// Arbitrary bytes through the frame cutter and every decoder of the network
// library; built once per protocol revision (net_frames_legacy_fuzzer links
// the legacy build's decoders). The first byte chooses the mode:
//   odd:  one message: the next two bytes are its id, the rest its fields
//   even: a byte stream, fed to the cutter in reads of (first byte / 2 + 1)
//         bytes; every frame is dispatched as it is cut, as the connection
//         does, each frame's decoder looked up while the one before it is
//         decoded
// The handler formats every argument it receives, so that a text without its
// end or an array shorter than its count shows up as a bad read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FrameAssembler.h"
#include "MessageDecoder.h"
#include "RecordingHandler.h"

namespace {

constexpr std::size_t kMaxInput = 1 << 16;

void OneMessage(const std::uint8_t* data, std::size_t size, IProtocolHandler& handler) {
  if (size < 2 || size > ProtocolFrame::kMaxReceiveLength - 4) return;
  std::vector<std::uint8_t> frame;
  const std::size_t length = size + 4;
  frame.push_back(ProtocolFrame::kStartByte);
  frame.push_back(static_cast<std::uint8_t>(length));
  frame.push_back(static_cast<std::uint8_t>(length >> 8));
  frame.insert(frame.end(), data, data + size);
  frame.push_back(ProtocolFrame::kEndByte);
  corvant::DispatchFrame(frame.data(), frame.size(), handler);
}

void Stream(const std::uint8_t* data, std::size_t size, std::size_t read_size,
            IProtocolHandler& handler) {
  corvant::FrameAssembler assembler;
  corvant::FrameDispatcher dispatcher;
  for (std::size_t at = 0; at < size;) {
    const std::size_t chunk = std::min(read_size, size - at);
    const std::size_t taken = assembler.Append(data + at, chunk);
    at += taken;
    const auto cut = assembler.HandEach([&](const std::uint8_t* frame, std::size_t length, const std::uint8_t* next) {
      dispatcher.Dispatch(frame, length, next, handler);
      return true;
    });
    if (cut != corvant::FrameAssembler::CutResult::kOk) return;
    if (taken == 0) return;  // cannot happen after a good cut; never loop on it
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > kMaxInput) return 0;
  corvant::testing::RecordingHandler handler;
  if ((data[0] & 1) != 0) {
    OneMessage(data + 1, size - 1, handler);
  } else {
    Stream(data + 1, size - 1, data[0] / 2 + 1, handler);
  }
  return 0;
}
