#pragma once
// The billing library, loaded at run time from the current folder and bound by
// name: each export is looked up just before it is called, and one that is
// missing is never called.
#include <string>

#include "platform/sys/library.h"

namespace koffra {

constexpr const char* kMurrelLibrary = ".\\Murrel.dll";

class MurrelBinding {
 public:
  // False, with the reason in Problem(), when the library cannot be loaded.
  bool Load();
  bool IsLoaded() const { return library_.IsLoaded(); }
  void Free() { library_.Free(); }

  // Looks `name` up and calls it with the arguments; false, with the reason
  // in Problem(), when the library is not loaded or has no such export.
  template <typename Function, typename... Args>
  bool Call(const char* name, Args... args) {
    Function* function = library_.FindFunction<Function>(name);
    if (function == nullptr) {
      problem_ = library_.LastError();
      return false;
    }
    function(args...);
    return true;
  }

  const std::string& Problem() const { return problem_; }

 private:
  plat::sys::Library library_;
  std::string problem_;
};

}  // namespace koffra
