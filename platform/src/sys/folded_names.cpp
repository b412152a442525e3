// The per-directory case-folded name index.
#include "folded_names.h"

#include <dirent.h>
#include <time.h>

#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace plat::sys {
namespace {

// A directory whose modification time is at least this old when it is read
// cannot change again without a different time, so an unchanged stat proves
// the index current. Coarse file-system clocks and two-second timestamps both fit.
constexpr time_t kSettledSeconds = 2;
// More directories, or names, than a game looks into; past either the index
// starts over, so that its memory stays bounded.
constexpr size_t kMaxDirectories = 1024;
constexpr size_t kMaxNames = 256 * 1024;

struct Stamp {
  timespec mtime{};
  timespec ctime{};

  static Stamp Of(const struct stat& st) { return {st.st_mtim, st.st_ctim}; }
  bool operator==(const Stamp& other) const {
    return mtime.tv_sec == other.mtime.tv_sec && mtime.tv_nsec == other.mtime.tv_nsec &&
           ctime.tv_sec == other.ctime.tv_sec && ctime.tv_nsec == other.ctime.tv_nsec;
  }
};

// The entries of one case-folded name: the first in byte order, and any
// other case variants (rare).
struct Variants {
  std::string first;
  std::vector<std::string> others;

  // The exact name when it is among them, otherwise the first.
  const std::string& Pick(std::string_view name) const {
    if (first == name) return first;
    for (const std::string& other : others) {
      if (other == name) return other;
    }
    return first;
  }
};

struct DirectoryNames {
  Stamp stamp;
  // False while the directory changed too recently for its timestamps to
  // show a further change: then a miss reads the directory again and a hit
  // is checked on disk.
  bool settled = false;
  std::unordered_map<std::string, Variants> byFoldedName;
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
    auto [it, added] = names->byFoldedName.try_emplace(FoldCase(name));
    Variants& variants = it->second;
    if (added) {
      variants.first = std::move(name);
    } else if (name < variants.first) {
      variants.others.push_back(std::move(variants.first));
      variants.first = std::move(name);
    } else {
      variants.others.push_back(std::move(name));
    }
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
  bool Indexed(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex_);
    return indexed_paths_.count(dir) != 0;
  }

  std::string Find(const std::string& dir, const struct stat& dirStat, std::string_view name) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (indexed_paths_.size() >= kMaxDirectories) indexed_paths_.clear();
    indexed_paths_.insert(dir);
    DirectoryKey key{dirStat.st_dev, dirStat.st_ino};
    auto it = directories_.find(key);
    if (it != directories_.end() && it->second.stamp == Stamp::Of(dirStat)) {
      std::string found = Lookup(it->second, name);
      if (it->second.settled) return found;
      if (!found.empty() && StillThere(dir, found)) return found;
    }
    if (it == directories_.end()) {
      if (directories_.size() >= kMaxDirectories || names_held_ >= kMaxNames) {
        directories_.clear();
        names_held_ = 0;
      }
      it = directories_.try_emplace(key).first;
    }
    names_held_ -= it->second.byFoldedName.size();
    if (!Read(dir, dirStat, &it->second)) {
      directories_.erase(it);
      return {};
    }
    names_held_ += it->second.byFoldedName.size();
    return Lookup(it->second, name);
  }

 private:
  static std::string Lookup(const DirectoryNames& names, std::string_view name) {
    auto found = names.byFoldedName.find(FoldCase(name));
    return found == names.byFoldedName.end() ? std::string() : found->second.Pick(name);
  }

  std::mutex mutex_;
  std::map<DirectoryKey, DirectoryNames> directories_;
  size_t names_held_ = 0;  // over all of directories_
  // The directories by the paths they were looked up by: a hint only, since
  // a path names whatever directory is there now; Find goes by the stat.
  std::unordered_set<std::string> indexed_paths_;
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

bool ResolveInIndexedDirectory(std::string_view path, std::string* resolved) {
  const size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return false;
  const std::string dir = slash == std::string_view::npos ? std::string()
                          : slash == 0                    ? std::string("/")
                                                          : std::string(path.substr(0, slash));
  if (!Index().Indexed(dir)) return false;
  struct stat dirStat;
  if (::stat(dir.empty() ? "." : dir.c_str(), &dirStat) != 0 || !S_ISDIR(dirStat.st_mode)) return false;
  const std::string found = Index().Find(dir, dirStat, name);
  *resolved = found.empty() ? std::string(path) : std::string(path.substr(0, slash + 1)) + found;
  return true;
}

}  // namespace plat::sys
