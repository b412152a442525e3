/*
 * Scales every bounded wait by the compile-time patience and polls a condition until it holds or
 * the scaled deadline passes.
 */
#include "Waits.h"

#include <thread>

namespace e2e {

int Patience() { return E2E_PATIENCE; }

bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit * Patience();
  for (;;) {
    // The condition is checked before the deadline, so a limit of 0 still tests it once.
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void Pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

}  // namespace e2e
