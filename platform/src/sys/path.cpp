// Game paths on a case-sensitive file system.
#include "platform/sys/path.h"

#include "folded_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

namespace plat::sys {
namespace {

struct Resolved {
  std::string path;
  bool on_disk = false;       // the whole of `path` exists
  bool have_dir_stat = false;  // `dir_stat` is the stat of the directory `path` names
  struct stat dir_stat;
};

// Resolves from the end: the path as written when it exists, otherwise its
// directory resolved and the last component matched there. Most paths differ
// from the disk only in their last component or two, so this asks about
// few directories. Once a component is missing, the rest are kept as written.
Resolved Resolve(const std::string& path, bool known_missing) {
  Resolved r;
  struct stat st;
  if (!known_missing && ::lstat(path.c_str(), &st) == 0) {
    r.path = path;
    r.on_disk = true;
    r.have_dir_stat = S_ISDIR(st.st_mode);
    r.dir_stat = st;
    return r;
  }
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  Resolved dir;
  if (slash == std::string::npos) {
    dir.on_disk = true;  // the working directory
  } else if (slash == 0) {
    dir.path = "/";
    dir.on_disk = true;
  } else {
    dir = Resolve(path.substr(0, slash), false);
  }
  const std::string prefix = slash == std::string::npos ? std::string() : slash == 0 ? dir.path : dir.path + '/';
  r.path = prefix + name;
  if (name.empty() || name == "." || name == "..") {
    r.on_disk = dir.on_disk;
    return r;
  }
  if (!dir.on_disk) return r;
  // The directory's index answers for the name as written too (an exact
  // match wins), so one stat of the directory is all a level costs.
  if (!dir.have_dir_stat) {
    dir.have_dir_stat = ::stat(dir.path.empty() ? "." : dir.path.c_str(), &dir.dir_stat) == 0;
  }
  if (!dir.have_dir_stat) return r;
  std::string found = FindFoldedEntry(dir.path, dir.dir_stat, name);
  if (found.empty()) return r;
  r.path = prefix + found;
  r.on_disk = true;
  return r;
}

}  // namespace

std::string NormalizeSeparators(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string ResolvePath(std::string_view path) {
  std::string normal = NormalizeSeparators(path);
  if (normal.empty()) return normal;
  return Resolve(normal, false).path;
}

std::string ResolveMissingPath(std::string_view path) {
  std::string normal = NormalizeSeparators(path);
  if (normal.empty()) return normal;
  return Resolve(normal, true).path;
}

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  std::string_view rest = path;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
    parts.drive = std::string(rest.substr(0, 2));
    rest.remove_prefix(2);
  }
  size_t last_sep = rest.find_last_of("/\\");
  std::string_view file = rest;
  if (last_sep != std::string_view::npos) {
    parts.dir = std::string(rest.substr(0, last_sep + 1));
    file = rest.substr(last_sep + 1);
  }
  size_t dot = file.find_last_of('.');
  if (dot == std::string_view::npos) {
    parts.name = std::string(file);
  } else {
    parts.name = std::string(file.substr(0, dot));
    parts.ext = std::string(file.substr(dot));
  }
  return parts;
}

std::string WorkingDirectory() {
  std::vector<char> buffer(PATH_MAX);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

bool SetWorkingDirectory(std::string_view path) {
  if (path.empty()) return false;
  return OpenExactFirst(path, [](const std::string& name) { return ::chdir(name.c_str()) == 0; });
}

bool FileExists(std::string_view path) {
  struct stat st;
  return ::stat(ResolvePath(path).c_str(), &st) == 0;
}

bool DirectoryExists(std::string_view path) {
  struct stat st;
  return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveFile(std::string_view path) { return ::unlink(ResolvePath(path).c_str()) == 0; }

bool CreateDirectory(std::string_view path) {
  std::string resolved = ResolvePath(path);
  if (::mkdir(resolved.c_str(), 0755) == 0) return true;
  return errno == EEXIST && DirectoryExists(resolved);
}

}  // namespace plat::sys
