#pragma once
// Files opened by game paths (see path.h), with the open dispositions the game uses.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace plat::sys {

enum class FileMode {
  kRead,              // existing file, read only
  kReadWrite,         // existing file, read and write
  kCreateAlways,      // write; created, or emptied when it exists
  kOpenAlways,        // write; created when missing, content kept, position at 0
  kAppend,            // as kOpenAlways, every write goes to the end
  kTruncateExisting,  // write; must exist, emptied
  kCreateNew,         // write; fails when the file exists
};

enum class SeekOrigin { kBegin, kCurrent, kEnd };

class PLATFORM_API File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool Open(std::string_view path, FileMode mode);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Short counts only at the end of the file or on an error.
  size_t Read(void* buffer, size_t size);
  // Writes everything or fails.
  bool Write(const void* data, size_t size);
  bool Write(std::string_view text) { return Write(text.data(), text.size()); }
  bool Seek(int64_t offset, SeekOrigin origin);
  int64_t Tell() const;
  int64_t Size() const;  // -1 when not open
  bool Flush();

 private:
  int fd_ = -1;
};

// Whole-file helpers. ReadWholeFile fails on a missing or unreadable file.
PLATFORM_API bool ReadWholeFile(std::string_view path, std::vector<uint8_t>* out);
PLATFORM_API bool ReadWholeFile(std::string_view path, std::string* out);
// Writes to a temporary file beside the target and renames it over the target
// (see staged_file.h), so a failure never leaves a half-written file behind.
PLATFORM_API bool WriteWholeFile(std::string_view path, const void* data, size_t size);
PLATFORM_API bool AppendToFile(std::string_view path, std::string_view data);

// stdio stream for code written against FILE*; the path is resolved as above.
PLATFORM_API std::FILE* OpenStdio(std::string_view path, const char* mode);

// Owns a stdio stream and closes it on every way out.
struct PLATFORM_API StdioCloser {
  void operator()(std::FILE* file) const;
};
using StdioFile = std::unique_ptr<std::FILE, StdioCloser>;
// Closes the stream now; false when buffered data could not be written.
PLATFORM_API bool CloseStdio(StdioFile& file);

}  // namespace plat::sys
