// Shared libraries loaded at run time, on dlopen.
#include "platform/sys/library.h"

#include <dlfcn.h>

#include <utility>

#include "platform/sys/path.h"

namespace plat::sys {
namespace {

bool IsPath(std::string_view name) { return name.find_first_of("/\\") != std::string_view::npos; }

// dlerror's text names the file and the cause; the fallback covers a loader
// that gives none.
std::string LoaderError(const std::string& fallback) {
  const char* text = ::dlerror();
  return text ? std::string(text) : fallback;
}

}  // namespace

Library::~Library() { Free(); }

Library::Library(Library&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      name_(std::move(other.name_)),
      error_(std::move(other.error_)) {}

Library& Library::operator=(Library&& other) noexcept {
  if (this != &other) {
    Free();
    handle_ = std::exchange(other.handle_, nullptr);
    name_ = std::move(other.name_);
    error_ = std::move(other.error_);
  }
  return *this;
}

bool Library::Load(std::string_view name) {
  Free();
  name_ = IsPath(name) ? ResolvePath(name) : std::string(name);
  if (name_.empty()) {
    error_ = "no library name given";
    return false;
  }
  ::dlerror();
  handle_ = ::dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    error_ = LoaderError(name_ + ": cannot load shared library");
    return false;
  }
  error_.clear();
  return true;
}

bool Library::Free() {
  if (!handle_) {
    error_ = "no library loaded";
    return false;
  }
  ::dlerror();
  bool freed = ::dlclose(std::exchange(handle_, nullptr)) == 0;
  error_ = freed ? std::string() : LoaderError(name_ + ": cannot unload shared library");
  return freed;
}

void* Library::FindSymbol(const std::string& symbol) {
  if (!handle_) {
    error_ = "no library loaded to find " + symbol + " in";
    return nullptr;
  }
  ::dlerror();
  void* address = ::dlsym(handle_, symbol.c_str());
  // A symbol whose value is null is as useless to callers as a missing one.
  if (!address) {
    error_ = LoaderError(name_ + ": undefined symbol: " + symbol);
    return nullptr;
  }
  error_.clear();
  return address;
}

// Not inlined: the return address must lie in the caller's module.
__attribute__((noinline)) std::string CallingModuleFolder() {
  Dl_info info{};
  if (::dladdr(__builtin_return_address(0), &info) == 0 || info.dli_fname == nullptr) return ".";
  const std::string path = info.dli_fname;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace plat::sys
