// Game paths on a case-sensitive file system.
#include "platform/sys/path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

namespace plat::sys {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
    if (ca != cb) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `dir` that matches `name` without regard to case; empty when none.
std::string FindEntry(const std::string& dir, std::string_view name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::vector<std::string> matches;
  while (dirent* e = ::readdir(d)) {
    if (EqualsIgnoringCase(e->d_name, name)) matches.emplace_back(e->d_name);
  }
  ::closedir(d);
  if (matches.empty()) return {};
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

}  // namespace

std::string NormalizeSeparators(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string ResolvePath(std::string_view path) {
  std::string normal = NormalizeSeparators(path);
  if (normal.empty() || Exists(normal)) return normal;

  // Walk the components; once one is missing, the rest are kept as written.
  std::string resolved;
  size_t pos = 0;
  if (normal[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  bool still_on_disk = true;
  while (pos <= normal.size()) {
    size_t slash = normal.find('/', pos);
    if (slash == std::string::npos) slash = normal.size();
    std::string_view part(normal.data() + pos, slash - pos);
    std::string next = std::string(part);
    if (still_on_disk && !part.empty() && part != "." && part != "..") {
      std::string candidate = resolved + next;
      if (!Exists(candidate)) {
        std::string found = FindEntry(resolved, part);
        if (found.empty()) {
          still_on_disk = false;
        } else {
          next = found;
        }
      }
    }
    resolved += next;
    if (slash < normal.size()) resolved += '/';
    pos = slash + 1;
  }
  return resolved;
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
  return ::chdir(ResolvePath(path).c_str()) == 0;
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
