#pragma once
// Case-insensitive lookups of names in a directory, answered from an index
// of the directory's entries by their case-folded names, so a lookup does not
// read the whole directory again. The index is keyed by the directory's
// device and inode and rebuilt when the directory's timestamps change.
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/sys/path.h"

namespace plat::sys {

// ASCII letters fold to lower case; every other byte stays.
std::string FoldCase(std::string_view name);

// The entry of `dir` (a path; empty means the working directory) that
// matches `name` without regard to case, the first in byte order when
// several do; empty when none. `dirStat` is the directory's stat.
std::string FindFoldedEntry(const std::string& dir, const struct stat& dirStat, std::string_view name);

// ResolvePath for a path the caller has just found missing as written.
std::string ResolveMissingPath(std::string_view path);

// Calls `open` (true on success, errno set on failure) with the path as
// written, and with the resolved path only when nothing was found there: a
// name in the disk's own case costs no lookup. Paths with '\\' are resolved
// first, since '\\' is a plain character to the file system.
template <class Open>
bool OpenExactFirst(std::string_view path, Open open) {
  if (!path.empty() && path.find('\\') == std::string_view::npos) {
    if (open(std::string(path))) return true;
    if (errno != ENOENT && errno != ENOTDIR) return false;
  }
  return open(path.find('\\') == std::string_view::npos ? ResolveMissingPath(path) : ResolvePath(path));
}

}  // namespace plat::sys
