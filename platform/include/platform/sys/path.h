#pragma once
// Paths as the game names them: '\' and '/' both separate, and letter case does
// not matter when a file is looked up.
#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat::sys {

// '\' becomes '/'; nothing else changes.
PLATFORM_API std::string NormalizeSeparators(std::string_view path);

// The path as it exists on disk: separators normalised, then each component
// matched against its directory without regard to ASCII letter case (an exact
// match wins; among several case variants, the first in byte order). Components
// that do not exist are kept as written, so the result also names files to create.
PLATFORM_API std::string ResolvePath(std::string_view path);

// Splits like the classic drive/dir/name/ext splitter. There are no drive
// letters here, so `drive` is only filled for a path such as "C:\x" (as "C:").
// `dir` keeps its trailing separator; `ext` keeps its leading dot.
struct PathParts {
  std::string drive;
  std::string dir;
  std::string name;
  std::string ext;
};
PLATFORM_API PathParts SplitPath(std::string_view path);

PLATFORM_API std::string WorkingDirectory();
// Looks the directory up case-insensitively. False (and no change) when it
// does not exist or cannot be entered.
PLATFORM_API bool SetWorkingDirectory(std::string_view path);

PLATFORM_API bool FileExists(std::string_view path);       // any kind of file
PLATFORM_API bool DirectoryExists(std::string_view path);
PLATFORM_API bool RemoveFile(std::string_view path);
PLATFORM_API bool CreateDirectory(std::string_view path);  // one level; true when it already exists

}  // namespace plat::sys
