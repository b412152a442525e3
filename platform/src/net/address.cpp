// Dotted addresses and name lookup.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>

#include "net/socket_errors.h"
#include "platform/net/socket.h"

namespace plat::net {

uint32_t ParseIPv4(const char* text) {
  if (text == nullptr) return kNoAddress;
  in_addr parsed{};
  // Null input or text inet_aton rejects gives kNoAddress; any other result is returned in host
  // byte order.
  if (::inet_aton(text, &parsed) == 0) return kNoAddress;
  return ntohl(parsed.s_addr);
}

bool LookUpHostIPv4(const char* name, uint32_t* address) {
  if (!detail::CheckStarted()) return false;
  if (name == nullptr || address == nullptr) {
    detail::SetLastError(error::kFault);
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // SOCK_STREAM keeps getaddrinfo from listing the same address once for each socket type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr) {
    detail::SetLastError(error::kHostNotFound);
    return false;
  }
  sockaddr_in first{};
  // Only the first address is returned; it is copied out before freeaddrinfo releases the list.
  std::memcpy(&first, found->ai_addr, sizeof first);
  ::freeaddrinfo(found);
  *address = ntohl(first.sin_addr.s_addr);
  return true;
}

}  // namespace plat::net
