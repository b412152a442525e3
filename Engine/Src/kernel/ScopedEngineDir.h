#pragma once
// Saves the working directory on SvrPath's stack, enters a directory named
// from the base directory, and restores the saved one when it goes out of
// scope, on every way out of a reader.
#include <string>

#include "SvrPath.h"

class ScopedEngineDir {
 public:
  // Pushes at once; Enter does the change.
  ScopedEngineDir() { SvrPath::GetInst()->Push(); }
  ~ScopedEngineDir() { SvrPath::GetInst()->Pop(); }
  ScopedEngineDir(const ScopedEngineDir&) = delete;
  ScopedEngineDir& operator=(const ScopedEngineDir&) = delete;

  // False when the directory does not exist (the working directory stays),
  // so a file of the same name elsewhere is never read by mistake.
  bool Enter(const std::string& directory) {
    return SvrPath::GetInst()->SetPath(directory, SvrPath::kFromBase);
  }
};
