#pragma once
// Tables of calls into a library opened at run time, filled by name.
#include <string>

#include "platform/sys/library.h"

namespace plat::sys {

// Points `slot` at the library's function `name`; false, with the library's
// reason (naming both) in `error`, when the library lacks it.
template <typename Function>
bool FindCall(Library& library, const std::string& name, Function** slot, std::string* error) {
  *slot = library.FindFunction<Function>(name);
  if (*slot == nullptr) *error = library.LastError();
  return *slot != nullptr;
}

}  // namespace plat::sys
