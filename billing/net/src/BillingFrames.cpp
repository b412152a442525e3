/*
 * Builds the three request frames with the base library's frame writer, and turns one complete
 * incoming frame into at most one handler call, chosen by the frame's id. Decoding reads fields
 * through a cursor bounded to the bytes between the id and the end byte, so a short field set is
 * refused instead of read past.
 */
#include "BillingFrames.h"

#include "base/ByteCursor.h"
#include "murrel/BillingProtocol.h"

namespace murrel {

base::FrameWriter LogInFrame(std::uint16_t application, const char* user_id, const char* password) {
  base::FrameWriter frame(BillingRequestId::kLogIn);
  frame.U16(application);
  frame.Text(user_id);
  frame.Text(password);
  return frame;
}

base::FrameWriter ForceDisconnectFrame() { return base::FrameWriter(BillingRequestId::kForceDisconnect); }

base::FrameWriter DummyFrame() { return base::FrameWriter(BillingRequestId::kDummy); }

DispatchResult DispatchBillingFrame(const std::uint8_t* frame, std::size_t length, IBillingHandler& handler) {
  if (frame == nullptr || length < ProtocolFrame::kMinLength) return DispatchResult::kTooShort;
  // The fields lie between the id and the end byte; nothing behind them is read.
  base::ByteCursor fields(frame + ProtocolFrame::kFieldsOffset, length - ProtocolFrame::kMinLength);
  switch (base::FrameIdAt(frame)) {
    case BillingMsgId::kLoginResult: {
      std::uint8_t code = 0;
      std::uint32_t billing_id = 0;
      // A login result needs five field bytes, a u8 then a u32; with fewer it returns kTooShort
      // before the handler is called, so the handler never sees a partial result.
      if (!fields.ReadU8(&code) || !fields.ReadU32(&billing_id)) return DispatchResult::kTooShort;
      handler.OnLoginResult(code, billing_id);
      return DispatchResult::kDelivered;
    }
    case BillingMsgId::kNotice: {
      std::uint8_t code = 0;
      if (!fields.ReadU8(&code)) return DispatchResult::kTooShort;
      handler.OnNotice(code);
      return DispatchResult::kDelivered;
    }
    // A ping has no fields, so any field bytes it carries are not read.
    case BillingMsgId::kPing:
      handler.OnPing();
      return DispatchResult::kDelivered;
    default:
      return DispatchResult::kUnknownId;
  }
}

}  // namespace murrel
