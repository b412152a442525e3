#pragma once
// An output file written under a temporary name beside its final name and
// renamed over it only once complete: a failure never leaves a partial file
// under the final name, nor destroys the file that was there.
#include <string>

namespace squell {

class StagedOutput {
 public:
  StagedOutput() = default;
  ~StagedOutput();  // removes the temporary file unless committed
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;

  // Creates the empty temporary file. Fails, with Error() set, where opening
  // `finalPath` for writing would fail: an existing file that cannot be
  // written (a directory, a read-only file), a directory that takes no file.
  bool Create(const std::string& finalPath);
  // The file to write to between Create and Commit.
  const std::string& TempPath() const { return temp_; }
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

}  // namespace squell
