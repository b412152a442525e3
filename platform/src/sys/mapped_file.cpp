// Copy-on-write file views on mmap.
#include "platform/sys/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "folded_names.h"

namespace plat::sys {
namespace {

// Files up to this length are read rather than mapped.
constexpr size_t kReadLimit = size_t{1} << 20;

// Closes the descriptor on every way out of Open; the view outlives it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

int OpenForReading(const std::string& path) {
  int fd;
  do {
    // No O_CREAT: a reader must never leave a file behind that was not there.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

MappedFile::~MappedFile() { Close(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(other.data_), size_(other.size_), mapped_(other.mapped_) {
  other.data_ = nullptr;
  other.size_ = 0;
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    Close();
    data_ = other.data_;
    size_ = other.size_;
    mapped_ = other.mapped_;
    other.data_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

MappedFile::Status MappedFile::Open(std::string_view path) {
  Close();
  int opened = -1;
  OpenExactFirst(path, [&opened](const std::string& name) {
    opened = OpenForReading(name);
    return opened >= 0;
  });
  Descriptor fd(opened);
  if (fd.get() < 0) return Status::kOpenFailed;
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Status::kOpenFailed;
  if (st.st_size == 0) return Status::kEmpty;
  if (static_cast<uintmax_t>(st.st_size) > std::numeric_limits<size_t>::max()) {
    return Status::kTooLarge;
  }
  size_t size = static_cast<size_t>(st.st_size);
  if (size <= kReadLimit) return Read(fd.get(), size);
  void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd.get(), 0);
  if (view == MAP_FAILED) return Status::kMapFailed;
  data_ = static_cast<uint8_t*>(view);
  size_ = size;
  mapped_ = true;
  return Status::kOk;
}

MappedFile::Status MappedFile::Read(int fd, size_t size) {
  // Left uninitialised: the read fills it.
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size]);
  if (!bytes) return Status::kMapFailed;
  size_t done = 0;
  while (done < size) {
    const ssize_t count = ::read(fd, bytes.get() + done, size - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Status::kOpenFailed;
    if (count == 0) break;  // the file shrank since its length was taken
    done += static_cast<size_t>(count);
  }
  if (done == 0) return Status::kEmpty;
  data_ = bytes.release();
  size_ = done;
  mapped_ = false;
  return Status::kOk;
}

void MappedFile::Close() {
  if (data_ != nullptr && mapped_) ::munmap(data_, size_);
  if (data_ != nullptr && !mapped_) delete[] data_;
  data_ = nullptr;
  size_ = 0;
}

}  // namespace plat::sys
