#pragma once
// Waiting for what a program shows or a server sees, by a person's clock.
// Sanitized programs start and draw several times slower: every bounded
// wait is that much longer there (E2E_PATIENCE).
#include <chrono>
#include <functional>

namespace e2e {

// How many times longer than in a normal build each wait may take.
int Patience();

// Polls `ready` every 20 ms until it holds or the limit (times the patience)
// passes.
bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit);

// A person's pause between actions (not stretched: the program's own timers
// run by the clock).
void Pause(std::chrono::milliseconds time);

}  // namespace e2e
