// The per-directory case-folded name index.
#include "folded_names.h"

#include <dirent.h>
#include <time.h>

#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace plat::sys {
namespace {

// A directory whose modification time is at least this old when it is read
// cannot change again without a different time, so an unchanged stat proves
// the index current. Coarse file-system clocks and two-second timestamps both fit.
constexpr time_t kSettledSeconds = 2;
// More directories than a game looks into; past it the index starts over.
constexpr size_t kMaxDirectories = 1024;

struct Stamp {
  timespec mtime{};
  timespec ctime{};

  static Stamp Of(const struct stat& st) { return {st.st_mtim, st.st_ctim}; }
  bool operator==(const Stamp& other) const {
    return mtime.tv_sec == other.mtime.tv_sec && mtime.tv_nsec == other.mtime.tv_nsec &&
           ctime.tv_sec == other.ctime.tv_sec && ctime.tv_nsec == other.ctime.tv_nsec;
  }
};

struct DirectoryNames {
  Stamp stamp;
  // False while the directory changed too recently for its timestamps to
  // show a further change: then a miss reads the directory again and a hit
  // is checked on disk.
  bool settled = false;
  std::unordered_map<std::string, std::string> byFoldedName;
};

using DirectoryKey = std::pair<dev_t, ino_t>;

bool Read(const std::string& dir, const struct stat& dirStat, DirectoryNames* names) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  names->byFoldedName.clear();
  while (dirent* e = ::readdir(d)) {
    std::string name(e->d_name);
    auto [it, added] = names->byFoldedName.try_emplace(FoldCase(name), name);
    if (!added && name < it->second) it->second = std::move(name);
  }
  ::closedir(d);
  names->stamp = Stamp::Of(dirStat);
  names->settled = now.tv_sec - names->stamp.mtime.tv_sec >= kSettledSeconds;
  return true;
}

bool StillThere(const std::string& dir, const std::string& name) {
  struct stat st;
  std::string path = dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
  return ::lstat(path.c_str(), &st) == 0;
}

class FoldedNameIndex {
 public:
  std::string Find(const std::string& dir, const struct stat& dirStat, std::string_view name) {
    std::lock_guard<std::mutex> lock(mutex_);
    DirectoryKey key{dirStat.st_dev, dirStat.st_ino};
    auto it = directories_.find(key);
    if (it != directories_.end() && it->second.stamp == Stamp::Of(dirStat)) {
      std::string found = Lookup(it->second, name);
      if (it->second.settled) return found;
      if (!found.empty() && StillThere(dir, found)) return found;
    }
    if (it == directories_.end()) {
      if (directories_.size() >= kMaxDirectories) directories_.clear();
      it = directories_.try_emplace(key).first;
    }
    if (!Read(dir, dirStat, &it->second)) {
      directories_.erase(it);
      return {};
    }
    return Lookup(it->second, name);
  }

 private:
  static std::string Lookup(const DirectoryNames& names, std::string_view name) {
    auto found = names.byFoldedName.find(FoldCase(name));
    return found == names.byFoldedName.end() ? std::string() : found->second;
  }

  std::mutex mutex_;
  std::map<DirectoryKey, DirectoryNames> directories_;
};

FoldedNameIndex& Index() {
  static FoldedNameIndex index;
  return index;
}

}  // namespace

std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

std::string FindFoldedEntry(const std::string& dir, const struct stat& dirStat, std::string_view name) {
  return Index().Find(dir, dirStat, name);
}

}  // namespace plat::sys
