/*
 * Opens SDL_ttf and fontconfig at run time, fills FaceCalls and ConfigCalls with every call the
 * header lists, and starts SDL_ttf. Load runs once, inside the function-local static of Once, so
 * Load, Faces and Config on any thread share one result. A failure is kept and never retried, and
 * its message goes to each later Load that asks for it.
 */
#include "app/font_library.h"

#include "sys/library_calls.h"

namespace plat::app::fonts {
namespace {

// The libraries' names for their current interfaces, stable across releases.
constexpr const char* kFaceLibrary = "libSDL2_ttf-2.0.so.0";
constexpr const char* kConfigLibrary = "libfontconfig.so.1";

struct Loaded {
  FaceCalls faces;
  ConfigCalls config;
  // Never freed: faces stay open for the run.
  sys::Library* face_library = new sys::Library;
  sys::Library* config_library = new sys::Library;
  bool ok = false;
  std::string error;
};

bool Open(const char* name, sys::Library& library, std::string* error) {
  if (library.Load(name)) return true;
  *error = "no font library: " + library.LastError();
  return false;
}

Loaded Load() {
  Loaded loaded;
  sys::Library& faces = *loaded.face_library;
  sys::Library& config = *loaded.config_library;
  // The config library is tried only once the face library opens, so error holds the first
  // failure.
  if (!Open(kFaceLibrary, faces, &loaded.error) || !Open(kConfigLibrary, config, &loaded.error)) return loaded;
#define OSTRAVEL_TTF_FIND(name) sys::FindCall(faces, "TTF_" #name, &loaded.faces.name, &loaded.error)&&
#define OSTRAVEL_FONTCONFIG_FIND(name) sys::FindCall(config, "Fc" #name, &loaded.config.name, &loaded.error)&&
  // Each expansion ends in &&, so lookups stop at the first missing call and its error; the
  // trailing true closes the chain.
  const bool found = OSTRAVEL_TTF_CALLS(OSTRAVEL_TTF_FIND) OSTRAVEL_FONTCONFIG_CALLS(OSTRAVEL_FONTCONFIG_FIND) true;
#undef OSTRAVEL_FONTCONFIG_FIND
#undef OSTRAVEL_TTF_FIND
  if (!found) return loaded;
  if (loaded.faces.WasInit() == 0 && loaded.faces.Init() != 0) {
    loaded.error = std::string("the font library does not start: ") + TTF_GetError();
    return loaded;
  }
  loaded.ok = true;
  return loaded;
}

const Loaded& Once() {
  static const Loaded loaded = Load();
  return loaded;
}

}  // namespace

bool Load(std::string* error) {
  const Loaded& loaded = Once();
  if (!loaded.ok && error != nullptr) *error = loaded.error;
  return loaded.ok;
}

const FaceCalls& Faces() { return Once().faces; }
const ConfigCalls& Config() { return Once().config; }

}  // namespace plat::app::fonts
