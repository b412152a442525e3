/*
 * Keeps the base directory and a stack of saved working directories, and splits paths into
 * directory, name and extension. Create stores the base text that later path calls read. Push and
 * Pop bracket a temporary change of directory, as ScopedEngineDir does. The char-buffer forms wrap
 * the string forms and copy a truncated result.
 */
#include "SvrPath.h"

#include <algorithm>
#include <cstring>

#include "platform/sys/path.h"

namespace {

SvrPath g_SvrPath;

// The base text is read up to 511 characters, even when it runs longer.
constexpr size_t kBaseDirSize = 512;

// The character forms' out buffers hold kPartBufferSize bytes.
void CopyPart(const std::string& part, char* out) {
  if (out == nullptr) return;
  // Cuts to kPartBufferSize - 1 bytes so that the terminator always fits.
  size_t length = std::min<size_t>(part.size(), SvrPath::kPartBufferSize - 1);
  std::memcpy(out, part.data(), length);
  out[length] = '\0';
}

std::string TextOf(const char* path) { return path ? std::string(path) : std::string(); }

}  // namespace

SvrPath* SvrPath::GetInst() { return &g_SvrPath; }

SvrPath::SvrPath() { m_strName = "SvrPath"; }

SvrPath::~SvrPath() = default;

bool SvrPath::Create(void* param) {
  // Only the pointer is kept, so the text it points to must outlive the server.
  m_pBaseDir = static_cast<const char*>(param);
  return true;
}

void SvrPath::Destroy() { m_DirStack.clear(); }

void SvrPath::GetBasePath(char* out) const {
  if (out == nullptr) return;
  std::string base = GetBasePath();
  // Copies the base and its terminator, so out needs room for up to 512 bytes.
  std::memcpy(out, base.c_str(), base.size() + 1);
}

std::string SvrPath::GetBasePath() const {
  if (m_pBaseDir == nullptr) return std::string();
  return std::string(m_pBaseDir, strnlen(m_pBaseDir, kBaseDirSize - 1));
}

bool SvrPath::SetPath(const std::string& path, unsigned mode) {
  // "." means stay where we are: true with no change, in either mode.
  if (path == ".") return true;
  switch (mode) {
    case kFromBase:
      if (m_pBaseDir == nullptr) return false;
      // The base and path are joined with no separator added: the base "/game" and "Rc" give
      // "/gameRc".
      return plat::sys::SetWorkingDirectory(GetBasePath() + path);
    case kAsIs:
      return plat::sys::SetWorkingDirectory(path);
    default:
      return false;
  }
}

bool SvrPath::SetPathToBase() { return SetPath(GetBasePath(), kAsIs); }

void SvrPath::Push() { m_DirStack.push_back(plat::sys::WorkingDirectory()); }

void SvrPath::Pop() {
  // Pop with nothing pushed does nothing. A failed restore still drops the entry, so pushes and
  // pops stay paired.
  if (m_DirStack.empty()) return;
  SetPath(m_DirStack.back(), kAsIs);
  m_DirStack.pop_back();
}

std::string SvrPath::GetDir(const std::string& path) const {
  plat::sys::PathParts parts = plat::sys::SplitPath(path);
  // A Windows-style split, so the drive letter stays with the directory.
  return parts.drive + parts.dir;
}

std::string SvrPath::GetFileName(const std::string& path) const {
  plat::sys::PathParts parts = plat::sys::SplitPath(path);
  return parts.name + parts.ext;
}

std::string SvrPath::GetFileTitle(const std::string& path) const {
  return plat::sys::SplitPath(path).name;
}

std::string SvrPath::GetFileExt(const std::string& path) const {
  return plat::sys::SplitPath(path).ext;
}

void SvrPath::GetDir(const char* path, char* out) const { CopyPart(GetDir(TextOf(path)), out); }

void SvrPath::GetFileName(const char* path, char* out) const {
  CopyPart(GetFileName(TextOf(path)), out);
}

void SvrPath::GetFileTitle(const char* path, char* out) const {
  CopyPart(GetFileTitle(TextOf(path)), out);
}

void SvrPath::GetFileExt(const char* path, char* out) const {
  CopyPart(GetFileExt(TextOf(path)), out);
}
