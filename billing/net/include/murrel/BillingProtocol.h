#pragma once
// The billing protocol: the base library's frame (base/FrameFormat.h)
// on one TCP connection to port 11215, three requests and three incoming
// messages. The same ids mean different messages in the two directions.
#include <cstdint>

// Requests, to the server.
namespace BillingRequestId {
constexpr std::uint16_t kLogIn = 0x0101;            // u16 application number, user id, password (texts)
constexpr std::uint16_t kForceDisconnect = 0x0102;  // no fields
constexpr std::uint16_t kDummy = 0x0103;            // no fields
}  // namespace BillingRequestId

// Incoming messages, from the server.
namespace BillingMsgId {
constexpr std::uint16_t kLoginResult = 0x0101;  // u8 result code, u32 billing id
constexpr std::uint16_t kNotice = 0x0102;       // u8 notice code
constexpr std::uint16_t kPing = 0x0103;         // no fields
}  // namespace BillingMsgId

// IBillingHandler::OnState.
namespace BillingState {
constexpr std::uint16_t kConnected = 1;
constexpr std::uint16_t kClosed = 2;
}  // namespace BillingState

// IBillingHandler::OnError: the operation that failed.
namespace BillingError {
constexpr std::uint16_t kWsaStartup = 1;      // starting the socket layer (InitDll)
constexpr std::uint16_t kGetHostByName = 2;   // name lookup (Murrel_HostToIP)
constexpr std::uint16_t kSocket = 3;          // making the socket (Murrel_Connect)
constexpr std::uint16_t kConnect = 4;         // connecting (Murrel_Connect)
constexpr std::uint16_t kWsaAsyncSelect = 5;  // choosing the socket's events
constexpr std::uint16_t kCloseSocket = 6;     // closing the socket (Murrel_Disconnect)
constexpr std::uint16_t kSend = 7;            // sending a request
constexpr std::uint16_t kRecv = 8;            // receiving, or a stream no frame can be cut from
}  // namespace BillingError

constexpr std::uint16_t kBillingPort = 11215;
