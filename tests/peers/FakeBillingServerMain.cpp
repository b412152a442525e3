// FakeBillingServer [--address <127.x.y.z>] [--result <n>] [--billing-id <n>]
//                   [--notice <n>] [--time-limit <ms>]
// A billing server for trying the login by hand: on port 11215 of a loopback
// address it takes one client, answers its LogIn (whatever the user id and
// password) with the result and billing id, pings it once and expects the
// answer, sends the notice when one is given, and keeps the connection until the
// client closes it or the time limit passes. Answers 0 when the client did all that.
#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CommandLine.h"
#include "FakeBillingServer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: FakeBillingServer [--address <127.x.y.z>] [--result <n>] [--billing-id <n>] "
               "[--notice <n>] [--time-limit <ms>]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  in_addr address{};
  address.s_addr = htonl(INADDR_LOOPBACK);
  unsigned long result = 0;
  unsigned long billing_id = 1000;
  unsigned long time_limit = 600000;
  long notice = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    unsigned long number = 0;
    if (option == "--address") {
      if (::inet_pton(AF_INET, value, &address) != 1) return Usage();
    } else if (option == "--result") {
      if (!peers::ReadNumber(value, 255, &result)) return Usage();
    } else if (option == "--billing-id") {
      if (!peers::ReadNumber(value, 0xFFFFFFFFul, &billing_id)) return Usage();
    } else if (option == "--notice") {
      if (!peers::ReadNumber(value, 255, &number)) return Usage();
      notice = static_cast<long>(number);
    } else if (option == "--time-limit") {
      if (!peers::ReadNumber(value, 3600000, &time_limit)) return Usage();
    } else {
      return Usage();
    }
  }

  peers::FakeGameServer::Limits limits;
  limits.run_ms = static_cast<std::uint32_t>(time_limit);
  peers::FakeBillingServer server(limits);
  server.ExpectAnyLogIn()
      .SendLoginResult(static_cast<std::uint8_t>(result), static_cast<std::uint32_t>(billing_id))
      .SendPing()
      .ExpectDummy();
  if (notice >= 0) server.SendNotice(static_cast<std::uint8_t>(notice));
  const std::uint32_t host = ntohl(address.s_addr);
  if (!server.Start(host)) {
    std::fprintf(stderr, "FakeBillingServer: cannot listen on %s:%u (loopback addresses only)\n",
                 peers::DottedAddress(host).c_str(), peers::kBillingPort);
    return 1;
  }
  std::printf("listening on %s:%u\n", peers::DottedAddress(host).c_str(), peers::kBillingPort);
  std::fflush(stdout);
  server.WaitUntilEnded(limits.run_ms + 1000);
  if (!server.succeeded()) {
    std::fprintf(stderr, "FakeBillingServer: %s\n", server.failure().c_str());
    return 1;
  }
  return 0;
}
