#pragma once
// Server 0: the base directory and a stack of saved working directories, so
// a reader can enter a file's directory and come back.
#include <deque>
#include <string>

#include "SvrBase.h"

class SvrPath : public SvrBase {
 public:
  // SetPath modes.
  static constexpr unsigned kFromBase = 0;  // base directory followed directly by the path
  static constexpr unsigned kAsIs = 1;      // the path itself
  // Size of the out buffers of the character forms below, end included.
  static constexpr unsigned kPartBufferSize = 256;

  static SvrPath* GetInst();

  SvrPath();
  ~SvrPath() override;

  // The parameter is the kernel's 512-byte base-directory buffer, kept (not copied).
  bool Create(void* param) override;
  // Forgets the stack; the working directory stays.
  void Destroy() override;

  // Copies the base directory with its end (at most 512 bytes).
  void GetBasePath(char* out) const;
  std::string GetBasePath() const;
  bool HasBasePath() const { return m_pBaseDir != nullptr; }
  // "." changes nothing and answers true; otherwise whether the directory
  // could be entered (unchanged when not). An unknown mode answers false.
  bool SetPath(const std::string& path, unsigned mode);
  bool SetPathToBase();
  void Push();
  // Back to the directory on top of the stack, which is removed; nothing on an empty stack.
  void Pop();

  // Drive and directory with its trailing separator; name and extension;
  // name alone; extension with its dot. The character forms write at most
  // kPartBufferSize bytes, end included.
  void GetDir(const char* path, char* out) const;
  void GetFileName(const char* path, char* out) const;
  void GetFileTitle(const char* path, char* out) const;
  void GetFileExt(const char* path, char* out) const;
  std::string GetDir(const std::string& path) const;
  std::string GetFileName(const std::string& path) const;
  std::string GetFileTitle(const std::string& path) const;
  std::string GetFileExt(const std::string& path) const;

 private:
  const char* m_pBaseDir = nullptr;  // the kernel's buffer; not owned
  std::deque<std::string> m_DirStack;  // most recent at the back
};
