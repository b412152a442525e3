#pragma once
// A private copy-on-write view of a whole existing file: the reader may write
// into the view (a loader restoring scrambled bytes in place), and such writes
// never reach the file. Opening never creates, truncates or deletes anything.
// Small files are read into memory instead of mapped: for them a read costs
// less than the page faults of a mapping and its removal.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/export.h"

namespace plat::sys {

class PLATFORM_API MappedFile {
 public:
  enum class Status {
    kOk,
    kOpenFailed,  // missing, unreadable, or not a regular file
    kEmpty,       // a file of length 0 has nothing to map
    kTooLarge,    // the length does not fit the address space
    kMapFailed,   // the system refused the view
  };

  MappedFile() = default;
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // The path is resolved as file.h resolves it. Any earlier view is closed first.
  Status Open(std::string_view path);
  void Close();
  bool IsOpen() const { return data_ != nullptr; }

  // Null and 0 while nothing is mapped.
  uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  Status Read(int fd, size_t size);

  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;  // mapped, or read into memory of ours
};

}  // namespace plat::sys
