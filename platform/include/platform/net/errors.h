#pragma once
// Socket error numbers. They keep the numbers the Windows socket layer gives,
// because callers log them, compare them and hand them on to their handlers.
namespace plat::net::error {

constexpr int kNone = 0;
constexpr int kInterrupted = 10004;             // WSAEINTR
constexpr int kBadFile = 10009;                 // WSAEBADF
constexpr int kAccess = 10013;                  // WSAEACCES
constexpr int kFault = 10014;                   // WSAEFAULT
constexpr int kInvalid = 10022;                 // WSAEINVAL
constexpr int kTooManyOpen = 10024;             // WSAEMFILE
constexpr int kWouldBlock = 10035;              // WSAEWOULDBLOCK
constexpr int kInProgress = 10036;              // WSAEINPROGRESS
constexpr int kAlready = 10037;                 // WSAEALREADY
constexpr int kNotSocket = 10038;               // WSAENOTSOCK
constexpr int kDestinationRequired = 10039;     // WSAEDESTADDRREQ
constexpr int kMessageSize = 10040;             // WSAEMSGSIZE
constexpr int kProtocolType = 10041;            // WSAEPROTOTYPE
constexpr int kProtocolOption = 10042;          // WSAENOPROTOOPT
constexpr int kProtocolNotSupported = 10043;    // WSAEPROTONOSUPPORT
constexpr int kOperationNotSupported = 10045;   // WSAEOPNOTSUPP
constexpr int kAddressFamilyNotSupported = 10047;  // WSAEAFNOSUPPORT
constexpr int kAddressInUse = 10048;            // WSAEADDRINUSE
constexpr int kAddressNotAvailable = 10049;     // WSAEADDRNOTAVAIL
constexpr int kNetworkDown = 10050;             // WSAENETDOWN
constexpr int kNetworkUnreachable = 10051;      // WSAENETUNREACH
constexpr int kNetworkReset = 10052;            // WSAENETRESET
constexpr int kConnectionAborted = 10053;       // WSAECONNABORTED
constexpr int kConnectionReset = 10054;         // WSAECONNRESET
constexpr int kNoBufferSpace = 10055;           // WSAENOBUFS
constexpr int kIsConnected = 10056;             // WSAEISCONN
constexpr int kNotConnected = 10057;            // WSAENOTCONN
constexpr int kShutdown = 10058;                // WSAESHUTDOWN
constexpr int kTimedOut = 10060;                // WSAETIMEDOUT
constexpr int kConnectionRefused = 10061;       // WSAECONNREFUSED
constexpr int kHostDown = 10064;                // WSAEHOSTDOWN
constexpr int kHostUnreachable = 10065;         // WSAEHOSTUNREACH
constexpr int kNotInitialised = 10093;          // WSANOTINITIALISED
constexpr int kHostNotFound = 11001;            // WSAHOST_NOT_FOUND

}  // namespace plat::net::error
