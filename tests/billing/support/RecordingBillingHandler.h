#pragma once
// An IBillingHandler that records every call as text ("State(1)",
// "Error(8)", "LoginResult(0,1000)", "Notice(2)", "Ping()"). `on_call` runs
// after each recorded call, for tests that act from inside a callback.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "murrel/IBillingHandler.h"

namespace billing::testing {

class RecordingBillingHandler final : public IBillingHandler {
 public:
  std::vector<std::string> calls;
  std::function<void(const std::string& call)> on_call;

  void OnState(std::uint16_t state) override { Record("State(" + std::to_string(state) + ")"); }
  void OnError(std::uint16_t code) override { Record("Error(" + std::to_string(code) + ")"); }
  void OnLoginResult(std::uint8_t code, std::uint32_t billing_id) override {
    Record("LoginResult(" + std::to_string(code) + "," + std::to_string(billing_id) + ")");
  }
  void OnNotice(std::uint8_t code) override { Record("Notice(" + std::to_string(code) + ")"); }
  void OnPing() override { Record("Ping()"); }

 private:
  void Record(std::string call) {
    calls.push_back(call);
    if (on_call) on_call(call);
  }
};

}  // namespace billing::testing
