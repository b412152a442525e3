#pragma once
// What a logic module needs of the engine beyond its core: the camera and
// font servers. A module started while one of them is not registered (taken
// out of the kernel) refuses to start with a line that names it, never a
// crash.
#include <initializer_list>

namespace engine_needs {

// Server indices of the kernel's table.
inline constexpr unsigned kCamera = 10;
inline constexpr unsigned kFont = 11;

// True when every named server runs; otherwise reports the first missing one
// for the module and answers false.
bool Require(const char* module, std::initializer_list<unsigned> servers);

// The camera's own update, (0.0, null) as the developer modules call it.
bool UpdateCamera();
// The camera's keyboard steering, which the test modules switch on.
void SteerCameraByKeyboard();

}  // namespace engine_needs
