/*
 * Sends a built request frame through the connection singleton, or logs the request id when the
 * builder reports a problem, sending nothing.
 */
#include "RequestBuilder.h"

#include "Connection.h"
#include "ErrorLog.h"

namespace corvant {

void SendRequest(FrameBuilder& builder) {
  // A problem value outside these cases falls through the switch, which sends and logs nothing.
  switch (builder.problem()) {
    case FrameBuilder::Problem::kNone: {
      std::size_t length = 0;
      const std::uint8_t* frame = builder.Finish(&length);
      Connection::Instance().SendFrame(frame, length);
      return;
    }
    case FrameBuilder::Problem::kTooLong:
      WriteErrorLogF("Request [0x%04X] not sent: its fields do not fit in one frame.", builder.id());
      return;
    case FrameBuilder::Problem::kMissingData:
      WriteErrorLogF("Request [0x%04X] not sent: a text or list is missing.", builder.id());
      return;
  }
}

}  // namespace corvant
