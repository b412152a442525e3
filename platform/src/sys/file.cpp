// Files opened by game paths, and whole-file helpers.
#include "platform/sys/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "folded_names.h"
#include "platform/sys/path.h"
#include "platform/sys/staged_file.h"

namespace plat::sys {
namespace {

// kOpenAlways creates without truncating, kTruncateExisting fails when the file is missing, and
// kCreateNew fails when it exists (O_EXCL).
int OpenFlags(FileMode mode) {
  switch (mode) {
    case FileMode::kRead: return O_RDONLY;
    case FileMode::kReadWrite: return O_RDWR;
    case FileMode::kCreateAlways: return O_WRONLY | O_CREAT | O_TRUNC;
    case FileMode::kOpenAlways: return O_WRONLY | O_CREAT;
    case FileMode::kAppend: return O_WRONLY | O_CREAT | O_APPEND;
    case FileMode::kTruncateExisting: return O_WRONLY | O_TRUNC;
    case FileMode::kCreateNew: return O_WRONLY | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

}  // namespace

File::~File() { Close(); }

// Setting the source to -1 keeps its destructor from closing the descriptor that moved.
File::File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
  // Without this guard, Close would shut the very descriptor that is about to be kept.
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool File::Open(std::string_view path, FileMode mode) {
  // Any file already open is closed first, so a failed Open leaves the object closed.
  Close();
  std::string resolved = ResolvePath(path);
  do {
    fd_ = ::open(resolved.c_str(), OpenFlags(mode) | O_CLOEXEC, 0644);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ >= 0) {
    struct stat st;
    // A directory can be opened read-only here, so it is rejected; a failed fstat closes the file
    // too.
    if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) Close();
  }
  return fd_ >= 0;
}

void File::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Loops until size bytes are read or read answers 0 or an error other than EINTR. A short count
// therefore means end of file or error, and the two look the same.
size_t File::Read(void* buffer, size_t size) {
  if (fd_ < 0) return 0;
  size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < size) {
    ssize_t n = ::read(fd_, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

// Answers false on the first failed write, and the bytes already written stay in the file.
bool File::Write(const void* data, size_t size) {
  if (fd_ < 0) return false;
  size_t done = 0;
  auto* in = static_cast<const char*>(data);
  while (done < size) {
    ssize_t n = ::write(fd_, in + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool File::Seek(int64_t offset, SeekOrigin origin) {
  if (fd_ < 0) return false;
  int whence = origin == SeekOrigin::kBegin ? SEEK_SET : origin == SeekOrigin::kCurrent ? SEEK_CUR : SEEK_END;
  return ::lseek(fd_, offset, whence) >= 0;
}

// Answers -1 when closed; otherwise it answers lseek's result, which may itself be -1.
int64_t File::Tell() const { return fd_ < 0 ? -1 : ::lseek(fd_, 0, SEEK_CUR); }

int64_t File::Size() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

// fsync pushes the data to storage, not just out of process buffers.
bool File::Flush() { return fd_ >= 0 && ::fsync(fd_) == 0; }

namespace {

template <typename Container>
bool ReadInto(std::string_view path, Container* out) {
  File file;
  if (!file.Open(path, FileMode::kRead)) return false;
  // Cleared only after the open succeeds, so a missing file leaves out untouched.
  out->clear();
  char chunk[65536];
  for (;;) {
    size_t n = file.Read(chunk, sizeof chunk);
    out->insert(out->end(), chunk, chunk + n);
    // Read comes back short only at end of file or on error, so a short chunk ends the loop. A
    // file of exact multiples of 64 KiB costs one final empty read.
    if (n < sizeof chunk) break;
  }
  return true;
}

}  // namespace

bool ReadWholeFile(std::string_view path, std::vector<uint8_t>* out) { return ReadInto(path, out); }
bool ReadWholeFile(std::string_view path, std::string* out) { return ReadInto(path, out); }

bool WriteWholeFile(std::string_view path, const void* data, size_t size) {
  StagedFile staged;
  if (!staged.Create(path)) return false;
  File file;
  // kTruncateExisting never creates, so the temporary file must already exist after Create.
  if (!file.Open(staged.TempPath(), FileMode::kTruncateExisting)) return false;
  bool ok = file.Write(data, size);
  file.Close();
  // Commit runs only when every byte was written.
  return ok && staged.Commit();
}

bool AppendToFile(std::string_view path, std::string_view data) {
  File file;
  return file.Open(path, FileMode::kAppend) && file.Write(data);
}

std::FILE* OpenStdio(std::string_view path, const char* mode) {
  // Close-on-exec, so that programs we start never inherit the file.
  const std::string cloexec_mode = std::string(mode) + "e";
  // Writing must find a file of another case first, or it would make a second one.
  if (mode[0] != 'r') return std::fopen(ResolvePath(path).c_str(), cloexec_mode.c_str());
  // The callback answers whether fopen succeeded; file holds the stream from the last attempt that
  // OpenExactFirst made.
  std::FILE* file = nullptr;
  OpenExactFirst(path, [&file, &cloexec_mode](const std::string& name) {
    file = std::fopen(name.c_str(), cloexec_mode.c_str());
    return file != nullptr;
  });
  return file;
}

void StdioCloser::operator()(std::FILE* file) const {
  if (file != nullptr) std::fclose(file);
}

bool CloseStdio(StdioFile& file) {
  // Released first, so the holder's deleter cannot close the stream a second time; an empty holder
  // counts as success.
  std::FILE* closing = file.release();
  return closing == nullptr || std::fclose(closing) == 0;
}

}  // namespace plat::sys
