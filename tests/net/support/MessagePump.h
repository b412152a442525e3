#pragma once
// Runs the message loop (socket events included) until a condition holds or
// a time limit passes. A heartbeat timer brings the loop back to the
// condition even when no message arrives.
#include <cstdint>
#include <functional>

namespace corvant::testing {

bool PumpUntil(const std::function<bool()>& done, std::uint32_t limit_ms = 5000);

}  // namespace corvant::testing
