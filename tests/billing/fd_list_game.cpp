// A stand-in for the game client that writes the descriptors it was started
// with, one number a line, to quorl-fds.txt in its working folder.
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main() {
  DIR* listing = ::opendir("/proc/self/fd");
  if (listing == nullptr) return 2;
  const int own = ::dirfd(listing);
  std::string lines;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || std::atoi(name.c_str()) == own) continue;
    lines += name + "\n";
  }
  ::closedir(listing);
  std::FILE* out = std::fopen("quorl-fds.tmp", "w");
  if (out == nullptr) return 3;
  std::fputs(lines.c_str(), out);
  std::fclose(out);
  return std::rename("quorl-fds.tmp", "quorl-fds.txt") == 0 ? 0 : 4;
}
