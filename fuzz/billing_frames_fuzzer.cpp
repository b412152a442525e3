// Server byte streams through the billing library's receive path: the first
// byte chooses the read size (1 to 4096 bytes, as the socket window reads),
// the rest is the stream, cut into frames and handed to a handler that uses
// every argument. A stream with an impossible length ends the input, as it
// ends the connection.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "BillingFrames.h"
#include "murrel/IBillingHandler.h"

namespace {

constexpr std::size_t kMaxInput = 1 << 16;

class SummingHandler final : public IBillingHandler {
 public:
  std::uint64_t sum = 0;
  void OnLoginResult(std::uint8_t code, std::uint32_t billing_id) override { sum += code + billing_id; }
  void OnNotice(std::uint8_t code) override { sum += code; }
  void OnPing() override { ++sum; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > kMaxInput) return 0;
  const std::size_t read_size = std::min<std::size_t>(murrel::kMaxReadSize, 1 + data[0] * 16u);
  SummingHandler handler;
  murrel::BillingAssembler received;
  for (std::size_t at = 1; at < size;) {
    const std::size_t chunk = std::min({read_size, received.FreeSize(), size - at});
    if (chunk == 0) return 0;  // cannot happen after a good cut; never loop on it
    received.Append(data + at, chunk);
    at += chunk;
    base::FrameList frames;
    const bool broken = received.Cut(&frames) != murrel::BillingAssembler::CutResult::kOk;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      murrel::DispatchBillingFrame(frames.frame(i), frames.length(i), handler);
    }
    if (broken) return 0;
  }
  return 0;
}
