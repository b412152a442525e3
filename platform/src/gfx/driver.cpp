// Choosing a back end.
#include "platform/gfx/driver.h"

#include <strings.h>

#include <atomic>
#include <cstdlib>

#include "gfx/drivers.h"

namespace plat::gfx {
namespace {

// The choice lives in a function-local static, created on first use. Threads share it only through
// atomic loads and stores.
std::atomic<Backend>& Chosen() {
  static std::atomic<Backend> chosen{Backend::kDefault};
  return chosen;
}

// An explicit back end wins, then the one set by SetDefaultBackend, then OSTRAVEL_GFX equal to
// "recording" in any case. Any other value, or no variable, gives OpenGL.
Backend Resolve(Backend backend) {
  if (backend != Backend::kDefault) return backend;
  const Backend chosen = Chosen().load();
  if (chosen != Backend::kDefault) return chosen;
  const char* env = std::getenv("OSTRAVEL_GFX");
  if (env != nullptr && strcasecmp(env, "recording") == 0) return Backend::kRecording;
  return Backend::kOpenGl;
}

}  // namespace

void SetDefaultBackend(Backend backend) { Chosen().store(backend); }

Backend GetDefaultBackend() { return Resolve(Backend::kDefault); }

// error may be null; the reason then goes into a local and is dropped. The recording driver is
// never given it.
std::unique_ptr<Driver> CreateDriver(Backend backend, std::string* error) {
  std::string ignored;
  std::string& why = error != nullptr ? *error : ignored;
  if (Resolve(backend) == Backend::kRecording) return detail::CreateRecordingDriver();
  return detail::CreateOpenGlDriver(&why);
}

}  // namespace plat::gfx
