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
// matches `name`: `name` itself when it is there, otherwise the first in
// byte order of those that match without regard to case; empty when none.
// `dirStat` is the directory's stat.
std::string FindFoldedEntry(const std::string& dir, const struct stat& dirStat, std::string_view name);

// For a path whose directory (as written) was looked into before: the path
// to open, answered from that directory's index with one stat (`path` itself
// when the name is missing, so that opening it fails as it should). False when
// the directory is not known that way or is gone: resolve as usual.
bool ResolveInIndexedDirectory(std::string_view path, std::string* resolved);

// ResolvePath for a path the caller has just found missing as written.
std::string ResolveMissingPath(std::string_view path);

// Calls `open` (true on success, errno set on failure) with the path as
// written, and with the resolved path only when nothing was found there: a
// name in the disk's own case costs no lookup outside indexed directories. Paths with '\\' are resolved
// first, since '\\' is a plain character to the file system.
template <class Open>
bool OpenExactFirst(std::string_view path, Open open) {
  if (!path.empty() && path.find('\\') == std::string_view::npos) {
    // A directory the game names in another case usually holds more such
    // names; its index answers for less than a failed open costs.
    std::string resolved;
    if (ResolveInIndexedDirectory(path, &resolved)) return open(resolved);
    if (open(std::string(path))) return true;
    if (errno != ENOENT && errno != ENOTDIR) return false;
  }
  return open(path.find('\\') == std::string_view::npos ? ResolveMissingPath(path) : ResolvePath(path));
}

}  // namespace plat::sys
