#pragma once
// A file written under a temporary name beside its final name and renamed
// over it only once complete: a failure never leaves a partial file under the
// final name, nor destroys the file that was there. A file replaced keeps its
// permission bits.
#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat::sys {

class PLATFORM_API StagedFile {
 public:
  StagedFile() = default;
  ~StagedFile();  // removes the temporary file unless committed
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Creates the empty temporary file for the game path `finalPath` (see
  // path.h). Fails, with Error() set, where opening the final file for
  // writing would fail: an existing file that cannot be written (a
  // directory, a read-only file), a directory that takes no file.
  bool Create(std::string_view finalPath);
  // The file to write to between Create and Commit.
  const std::string& TempPath() const { return temp_; }
  // The final file as found on disk; through a symbolic link, the linked file.
  const std::string& FinalPath() const { return final_; }
  // Renames the temporary file over the final one; Error() set on failure.
  bool Commit();
  // The errno value of the last failure.
  int Error() const { return error_; }

 private:
  bool Fail();

  std::string final_;
  std::string temp_;
  int error_ = 0;
};

}  // namespace plat::sys
