#pragma once
// Scene files are named either by a plain path or by an engine path from the
// base directory ("/Rc/..."). A path that exists (or whose folder exists) as
// written is taken as it is; otherwise a leading separator means the base
// directory.
#include <string>

#include "Kernel.h"
#include "platform/sys/path.h"

namespace Tolm::scene {

inline std::string EngineFilePath(const std::string& path) {
  if (path.empty() || (path[0] != '/' && path[0] != '\\') || Kernel::m_szBaseDir[0] == '\0') return path;
  if (plat::sys::FileExists(path)) return path;
  const plat::sys::PathParts parts = plat::sys::SplitPath(path);
  if (!parts.dir.empty() && plat::sys::DirectoryExists(parts.dir) && parts.dir != "/" && parts.dir != "\\")
    return path;
  return std::string(Kernel::m_szBaseDir) + path;
}

}  // namespace Tolm::scene
