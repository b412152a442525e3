// Files that appear under their final name only when complete.
#include "platform/sys/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/sys/path.h"

namespace plat::sys {
namespace {

constexpr int kNameAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file

// An existing file replaced by rename must be one that writing could have
// replaced: a regular file we may write to. Anything else keeps its errno.
bool MayReplace(const std::string& path, const struct stat& existing) {
  if (S_ISDIR(existing.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (!S_ISREG(existing.st_mode)) {
    errno = EPERM;
    return false;
  }
  int probe = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (probe < 0) return false;
  ::close(probe);
  return true;
}

// Through a symbolic link the linked file is the one replaced, as writing
// through the link would have changed it.
std::string RealPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

std::string DirectoryPart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

StagedFile::~StagedFile() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool StagedFile::Create(std::string_view finalPath) {
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  final_ = ResolvePath(finalPath);
  struct stat existing;
  bool exists = ::stat(final_.c_str(), &existing) == 0;
  if (exists) {
    final_ = RealPath(final_);
    if (!MayReplace(final_, existing)) return Fail();
  }

  // A short name of our own, so that a final name near the file system's
  // length limit still leaves room for it.
  static std::atomic<unsigned> serial{0};
  std::string base = DirectoryPart(final_) + ".staged-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string candidate = base + std::to_string(serial++);
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return Fail();
    }
    if (exists) ::fchmod(fd, existing.st_mode & 07777);
    ::close(fd);
    temp_ = candidate;
    return true;
  }
  errno = EEXIST;
  return Fail();
}

bool StagedFile::Commit() {
  if (temp_.empty()) errno = EINVAL;
  if (temp_.empty() || ::rename(temp_.c_str(), final_.c_str()) != 0) return Fail();
  temp_.clear();
  return true;
}

bool StagedFile::Fail() {
  error_ = errno;
  return false;
}

}  // namespace plat::sys
