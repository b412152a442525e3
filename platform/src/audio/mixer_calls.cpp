#include "audio/mixer_calls.h"

#include "sys/library_calls.h"

namespace plat::audio::mixer {
namespace {

// SDL_mixer 2's name for its library, stable across its releases.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  Calls calls;
  bool ok = false;
  std::string error;
};

Loaded Load() {
  Loaded loaded;
  // Never freed, not even at exit: the mixer's thread may still be playing.
  static auto* const library = new sys::Library;
  if (!library->Load(kLibrary)) {
    loaded.error = "no mixer library: " + library->LastError();
    return loaded;
  }
#define OSTRAVEL_MIXER_FIND(name) sys::FindCall(*library, "Mix_" #name, &loaded.calls.name, &loaded.error)&&
  loaded.ok = OSTRAVEL_MIXER_CALLS(OSTRAVEL_MIXER_FIND) true;
#undef OSTRAVEL_MIXER_FIND
  return loaded;
}

const Loaded& Once() {
  static const Loaded loaded = Load();
  return loaded;
}

}  // namespace

const Calls* LoadCalls(std::string* error) {
  const Loaded& loaded = Once();
  if (!loaded.ok && error != nullptr) *error = loaded.error;
  return loaded.ok ? &loaded.calls : nullptr;
}

const Calls& Mix() { return Once().calls; }

}  // namespace plat::audio::mixer
