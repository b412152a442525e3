#pragma once
// What the billing library tells its caller, in this slot order. Every call
// comes on the UI thread: inside the export that failed, or from the library's
// socket window while the caller's message loop runs. The library keeps the
// handler it was given but never owns or deletes it.
#include <cstdint>

class IBillingHandler {
 public:
  // BillingState: 1 connected, 2 the server closed the connection.
  virtual void OnState(std::uint16_t state) {}
  // A BillingError code: a socket operation failed.
  virtual void OnError(std::uint16_t code) {}
  // The server's answer to LogIn.
  virtual void OnLoginResult(std::uint8_t code, std::uint32_t billing_id) {}
  virtual void OnNotice(std::uint8_t code) {}
  // The server asks for a sign of life (answered with SendDummy).
  virtual void OnPing() {}

 protected:
  // Not deleted through this interface.
  ~IBillingHandler() = default;
};
