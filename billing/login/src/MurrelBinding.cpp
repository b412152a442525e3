/*
 * Loads the billing library, keeping the loader's error for Problem() on failure.
 */
#include "MurrelBinding.h"

namespace koffra {

bool MurrelBinding::Load() {
  if (library_.Load(kMurrelLibrary)) return true;
  problem_ = library_.LastError();
  return false;
}

}  // namespace koffra
