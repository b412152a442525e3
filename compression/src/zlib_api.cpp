// Binding zlib's gzip file functions by name.
#include "zlib_api.h"

namespace squell {
namespace {

// Binds each gzip function pointer of ZlibApi by name from the loaded library, leaving none bound
// and nothing loaded unless every one is found.
template <typename Function>
bool Bind(plat::sys::Library& library, const char* name, Function*& slot, std::string* error) {
  slot = library.FindFunction<Function>(name);
  if (!slot) *error = std::string("can't find ") + name + " in zlib: " + library.LastError();
  return slot != nullptr;
}

}  // namespace

bool ZlibApi::Load(std::string_view libraryName, std::string* error) {
  Unload();
  if (!library_.Load(libraryName)) {
    *error = "can't load zlib: " + library_.LastError();
    return false;
  }
  // The && chain stops at the first missing name, so *error names only that one, and Unload then
  // clears any pointers already bound.
  bool bound = Bind(library_, "gzread", gzread, error) && Bind(library_, "gzwrite", gzwrite, error) &&
               Bind(library_, "gzerror", gzerror, error) && Bind(library_, "gzclose", gzclose, error) &&
               Bind(library_, "gzopen", gzopen, error) && Bind(library_, "gzdirect", gzdirect, error);
  if (!bound) Unload();
  return bound;
}

bool ZlibApi::Unload() {
  // Pointers are cleared before the library is freed, so none is left pointing into unloaded code.
  Unbind();
  return library_.Free();
}

void ZlibApi::Unbind() {
  gzopen = nullptr;
  gzread = nullptr;
  gzwrite = nullptr;
  gzerror = nullptr;
  gzclose = nullptr;
  gzdirect = nullptr;
}

}  // namespace squell
