#pragma once
// The listening socket every peer starts with: one client at a time, on a
// loopback address only.
#include <cstdint>

namespace peers {

// Listens on the loopback address `address` (127.x.y.z in host byte order;
// anything else is refused) at `port` (0: any free port), answering the
// socket and the port it is bound to in `bound`; -1 when it cannot, with
// nothing left open. `receive_buffer` sets SO_RCVBUF of the clients it
// accepts (0 keeps the default).
int ListenOnLoopback(std::uint32_t address, std::uint16_t port, std::uint16_t* bound, int receive_buffer = 0);

}  // namespace peers
