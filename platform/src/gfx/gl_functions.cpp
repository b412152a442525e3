// Looks the GL entry points up through SDL.
#include "gfx/gl_functions.h"

#include <cstdio>

namespace plat::gfx::detail {

bool GlFunctions::Load(std::string* error) {
#define OSTRAVEL_GL_LOAD(name, ret, params)                                                    \
  name = reinterpret_cast<ret(APIENTRY*) params>(SDL_GL_GetProcAddress("gl" #name));          \
  if (name == nullptr) {                                                                       \
    if (error != nullptr) *error = "the OpenGL driver lacks gl" #name;                         \
    return false;                                                                              \
  }
  OSTRAVEL_GL_FUNCTIONS(OSTRAVEL_GL_LOAD)
#undef OSTRAVEL_GL_LOAD
  // Framebuffer objects and the rest of what the device uses came with 3.0.
  const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
  int major = 0;
  if (version == nullptr || std::sscanf(version, "%d", &major) != 1 || major < 3) {
    if (error != nullptr) {
      *error = "OpenGL " + std::string(version != nullptr ? version : "(no version)") + " is too old (3.0 or later needed)";
    }
    return false;
  }
  // A driver may hand out an entry point of an extension it does not offer.
#define OSTRAVEL_GL_LOAD_OPTIONAL(name, ret, params, extension)                           \
  name = SDL_GL_ExtensionSupported(extension) == SDL_TRUE                                 \
             ? reinterpret_cast<ret(APIENTRY*) params>(SDL_GL_GetProcAddress("gl" #name)) \
             : nullptr;
  OSTRAVEL_GL_OPTIONAL_FUNCTIONS(OSTRAVEL_GL_LOAD_OPTIONAL)
#undef OSTRAVEL_GL_LOAD_OPTIONAL
  return true;
}

}  // namespace plat::gfx::detail
