/*
 * Opens the listening socket the peers start from, refusing any address outside 127.x.y.z and
 * reading back the bound port, so that a request for port 0 learns which port the system picked.
 */
#include "Loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace peers {

int ListenOnLoopback(std::uint32_t address, std::uint16_t port, std::uint16_t* bound, int receive_buffer) {
  // The address is in host byte order, so the top byte is the first octet: 0x7F000001 shifts to
  // 127 and passes, while 0x0A000001 shifts to 10 and is refused.
  if ((address >> 24) != 127) return -1;
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return -1;
  const int on = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // Accepted sockets inherit the listener's buffer size.
  if (receive_buffer > 0) ::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(port);
  where.sin_addr.s_addr = htonl(address);
  socklen_t size = sizeof where;
  // Bind, listen with a backlog of 1, and getsockname run in order and stop at the first failure;
  // getsockname fills in the port the system chose when `port` is 0.
  if (::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || ::listen(listener, 1) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&where), &size) != 0) {
    ::close(listener);
    return -1;
  }
  *bound = ntohs(where.sin_port);
  return listener;
}

}  // namespace peers
