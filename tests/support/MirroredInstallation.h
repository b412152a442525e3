#pragma once
// A folder that mirrors the built installation: folders of its own and a
// link for each file. What a program run there writes (logs, a layout's
// backup) stays in the folder instead of going through a linked folder into
// the installation, where the next test copying the data would find it.
#include <filesystem>
#include <set>
#include <string>

namespace test_support {

// Every entry of dist except the names left out and the logs.
inline void MirrorInstallation(const std::filesystem::path& dist, const std::filesystem::path& dir,
                               const std::set<std::string>& leftOut) {
  namespace fs = std::filesystem;
  fs::create_directories(dir);
  for (const fs::directory_entry& entry : fs::directory_iterator(dist)) {
    const std::string name = entry.path().filename().string();
    const fs::path extension = entry.path().extension();
    if (leftOut.count(name) != 0 || extension == ".log" || extension == ".err") continue;
    const fs::path from = fs::absolute(entry.path());
    if (!entry.is_directory()) {
      fs::create_symlink(from, dir / name);
      continue;
    }
    fs::create_directories(dir / name);
    for (const fs::directory_entry& inner : fs::recursive_directory_iterator(from)) {
      const fs::path to = dir / name / fs::relative(inner.path(), from);
      if (inner.is_directory()) {
        fs::create_directories(to);
      } else {
        fs::create_symlink(inner.path(), to);
      }
    }
  }
}

}  // namespace test_support
