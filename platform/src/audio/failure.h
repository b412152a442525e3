#pragma once
// How the audio layer reports a failure: the reason goes to the caller's
// string when it gave one, and the call answers false.
#include <string>

namespace plat::audio {

inline bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

}  // namespace plat::audio
