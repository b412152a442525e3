#pragma once
// A scripted stand-in for the billing server: the fake game server's script
// engine (loopback only, one client, bounded, stopping by itself, recording
// what arrives) on port 11215 of a loopback address, with the billing
// protocol's messages as script steps.
#include <cstdint>
#include <string>

#include "FakeGameServer.h"
#include "Wire.h"

namespace peers {

constexpr std::uint16_t kBillingPort = 11215;

// The billing protocol's frames, by hand.
Bytes LogInFrame(std::uint16_t application, const std::string& user_id, const std::string& password);
Bytes ForceDisconnectFrame();
Bytes DummyFrame();
Bytes LoginResultFrame(std::uint8_t result, std::uint32_t billing_id);
Bytes NoticeFrame(std::uint8_t code);
Bytes PingFrame();

// A loopback address (127.x.y.z, host byte order) of this process's own, so
// that billing servers of tests running side by side never share a port.
std::uint32_t ProcessLoopbackAddress();
std::string DottedAddress(std::uint32_t address);

class FakeBillingServer : public FakeGameServer {
 public:
  FakeBillingServer() = default;
  explicit FakeBillingServer(Limits limits) : FakeGameServer(limits) {}

  // The client's next request.
  FakeBillingServer& ExpectLogIn(std::uint16_t application, const std::string& user_id, const std::string& password);
  FakeBillingServer& ExpectAnyLogIn();
  FakeBillingServer& ExpectDummy();
  FakeBillingServer& ExpectForceDisconnect();
  // Messages to the client.
  FakeBillingServer& SendLoginResult(std::uint8_t result, std::uint32_t billing_id);
  FakeBillingServer& SendNotice(std::uint8_t code);
  FakeBillingServer& SendPing();

  // Listens on port 11215 of the loopback address and starts the script.
  bool Start(std::uint32_t loopback_address);
};

}  // namespace peers
