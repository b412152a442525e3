#pragma once
// Shared libraries loaded at run time: load by name or path, find a symbol, free.
#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat::sys {

// Owns one loaded library; the destructor frees it.
//
// A name without '/' or '\' is looked up the system's way (LD_LIBRARY_PATH,
// the loader cache, the default directories), so "libz.so.1" finds the
// system's copy; a library in the current folder must be named as a path
// ("./Murrel.dll"). A name with a separator is a path, found without regard to
// letter case like every game path.
class PLATFORM_API Library {
 public:
  Library() = default;
  ~Library();
  Library(Library&& other) noexcept;
  Library& operator=(Library&& other) noexcept;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // Frees the library held before, if any. On failure LastError() says why.
  bool Load(std::string_view name);
  // False when nothing was loaded or the system refused to unload it.
  bool Free();
  bool IsLoaded() const { return handle_ != nullptr; }

  // nullptr when the library has no such symbol (or none is loaded); LastError() says why.
  void* FindSymbol(const std::string& symbol);
  template <typename Function>
  Function* FindFunction(const std::string& symbol) {
    return reinterpret_cast<Function*>(FindSymbol(symbol));
  }

  // The reason the last Load, Free or FindSymbol failed, naming the library
  // and symbol; empty after a success.
  const std::string& LastError() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string name_;
  std::string error_;
};

// The folder of the shared library or program whose code calls this (its
// installation folder, for a library beside its program); "." when the
// system cannot tell.
PLATFORM_API std::string CallingModuleFolder();

}  // namespace plat::sys
