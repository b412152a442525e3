/*
 * Builds the billing protocol's frames by hand with Wire and gives FakeBillingServer its script
 * steps. Each Expect or Send method appends one such frame to the base class's script and returns
 * the server, so steps chain in the order the client must see them. Start then plays the script on
 * the fixed billing port of a given loopback address.
 */
#include "FakeBillingServer.h"

#include <unistd.h>

namespace peers {
namespace {

// Request ids (to the server) and message ids (to the client) share values.
constexpr std::uint16_t kLogIn = 0x0101;
constexpr std::uint16_t kForceDisconnect = 0x0102;
constexpr std::uint16_t kDummy = 0x0103;
constexpr std::uint16_t kLoginResult = 0x0101;
constexpr std::uint16_t kNotice = 0x0102;
constexpr std::uint16_t kPing = 0x0103;

}  // namespace

Bytes LogInFrame(std::uint16_t application, const std::string& user_id, const std::string& password) {
  // The LogIn fields go in this order: the 16-bit application, then the user id, then the
  // password.
  return Wire().u16(application).text(user_id).text(password).Frame(kLogIn);
}
// These three messages carry no fields.
Bytes ForceDisconnectFrame() { return MessageFrame(kForceDisconnect, {}); }
Bytes DummyFrame() { return MessageFrame(kDummy, {}); }
Bytes LoginResultFrame(std::uint8_t result, std::uint32_t billing_id) {
  return Wire().u8(result).u32(billing_id).Frame(kLoginResult);
}
Bytes NoticeFrame(std::uint8_t code) { return Wire().u8(code).Frame(kNotice); }
Bytes PingFrame() { return MessageFrame(kPing, {}); }

std::uint32_t ProcessLoopbackAddress() {
  // Process ids are unique among running processes; 127.x.y.0 and .255 are
  // left out, as some stacks treat them specially.
  const std::uint32_t pid = static_cast<std::uint32_t>(::getpid());
  // The host part is kept below 254 × 65536 so that the quotient fits the two middle bytes and the
  // remainder fits the last byte.
  const std::uint32_t host = pid % (254u * 65536u);
  // For pid 1000: host is 1000, 1000 / 254 is 3 and 1000 % 254 + 1 is 239, which gives
  // 127.0.3.239. The last byte is always between 1 and 254.
  return 127u << 24 | (host / 254u) << 8 | (host % 254u + 1u);
}

std::string DottedAddress(std::uint32_t address) {
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
         std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

FakeBillingServer& FakeBillingServer::ExpectLogIn(std::uint16_t application, const std::string& user_id,
                                                  const std::string& password) {
  Expect(LogInFrame(application, user_id, password), "LogIn");
  return *this;
}
FakeBillingServer& FakeBillingServer::ExpectAnyLogIn() {
  // Only the frame's id is checked, so a LogIn with any application, user id or password passes.
  ExpectFrame(kLogIn, "LogIn");
  return *this;
}
FakeBillingServer& FakeBillingServer::ExpectDummy() {
  Expect(DummyFrame(), "Dummy");
  return *this;
}
FakeBillingServer& FakeBillingServer::ExpectForceDisconnect() {
  Expect(ForceDisconnectFrame(), "ForceDisconnect");
  return *this;
}
FakeBillingServer& FakeBillingServer::SendLoginResult(std::uint8_t result, std::uint32_t billing_id) {
  Send(LoginResultFrame(result, billing_id));
  return *this;
}
FakeBillingServer& FakeBillingServer::SendNotice(std::uint8_t code) {
  Send(NoticeFrame(code));
  return *this;
}
FakeBillingServer& FakeBillingServer::SendPing() {
  Send(PingFrame());
  return *this;
}

bool FakeBillingServer::Start(std::uint32_t loopback_address) {
  return FakeGameServer::Start(loopback_address, kBillingPort);
}

}  // namespace peers
