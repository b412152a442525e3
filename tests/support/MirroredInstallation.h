#pragma once
// A folder that stands for the built installation: links to its programs and
// libraries, copies of everything else. The programs write their data files
// in place (the layout and its backup, the options, logs), and the writer
// keeps a link and replaces what it points to, so a linked data file would
// carry a run's changes into the installation, where the next test copying
// the data would find them.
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
    if (leftOut.count(name) != 0 || name == "logs" || extension == ".log" || extension == ".err") continue;
    const fs::perms executable = entry.status().permissions() & fs::perms::owner_exec;
    const bool program = !entry.is_directory() && executable != fs::perms::none;
    if (program) {
      fs::create_symlink(fs::absolute(entry.path()), dir / name);
    } else {
      fs::copy(entry.path(), dir / name, fs::copy_options::recursive);
    }
  }
}

}  // namespace test_support
