#include "BillingFrames.h"

#include "murrel/BillingProtocol.h"

namespace murrel {
namespace {

std::uint32_t U32At(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

}  // namespace

corvant::FrameWriter LogInFrame(std::uint16_t application, const char* user_id, const char* password) {
  corvant::FrameWriter frame(BillingRequestId::kLogIn);
  frame.U16(application);
  frame.Text(user_id);
  frame.Text(password);
  return frame;
}

corvant::FrameWriter ForceDisconnectFrame() { return corvant::FrameWriter(BillingRequestId::kForceDisconnect); }

corvant::FrameWriter DummyFrame() { return corvant::FrameWriter(BillingRequestId::kDummy); }

DispatchResult DispatchBillingFrame(const std::uint8_t* frame, std::size_t length, IBillingHandler& handler) {
  const std::uint16_t id = static_cast<std::uint16_t>(frame[ProtocolFrame::kIdOffset] |
                                                      frame[ProtocolFrame::kIdOffset + 1] << 8);
  // The fields lie between the id and the end byte; nothing behind them is read.
  const std::uint8_t* fields = frame + ProtocolFrame::kFieldsOffset;
  const std::size_t field_bytes = length - ProtocolFrame::kMinLength;
  switch (id) {
    case BillingMsgId::kLoginResult:
      if (field_bytes < 5) return DispatchResult::kTooShort;
      handler.OnLoginResult(fields[0], U32At(fields + 1));
      return DispatchResult::kDelivered;
    case BillingMsgId::kNotice:
      if (field_bytes < 1) return DispatchResult::kTooShort;
      handler.OnNotice(fields[0]);
      return DispatchResult::kDelivered;
    case BillingMsgId::kPing:
      handler.OnPing();
      return DispatchResult::kDelivered;
    default:
      return DispatchResult::kUnknownId;
  }
}

}  // namespace murrel
