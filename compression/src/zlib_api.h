#pragma once
// The gzip file functions of a zlib loaded at run time.
#include <string>
#include <string_view>

#include "platform/sys/library.h"

namespace squell {

struct GzState;  // zlib's gzFile, never looked into
using GzFile = GzState*;

// zlib's result codes that the gzip file functions answer here.
constexpr int kZOk = 0;
constexpr int kZBufError = -5;  // a read ended inside a gzip stream

class ZlibApi {
 public:
  // Loads the library and binds every function. When the library or one of
  // the functions is missing, nothing stays loaded and *error names it.
  bool Load(std::string_view libraryName, std::string* error);
  // False when nothing was loaded or the system refused to unload it.
  bool Unload();
  bool IsBound() const { return library_.IsLoaded(); }

  // Null while unbound.
  GzFile (*gzopen)(const char* path, const char* mode) = nullptr;
  int (*gzread)(GzFile file, void* buffer, unsigned size) = nullptr;
  int (*gzwrite)(GzFile file, const void* data, unsigned size) = nullptr;
  const char* (*gzerror)(GzFile file, int* code) = nullptr;
  int (*gzclose)(GzFile file) = nullptr;
  // 1 when a file opened for reading is not gzip and would be copied as is.
  int (*gzdirect)(GzFile file) = nullptr;

 private:
  void Unbind();

  plat::sys::Library library_;
};

}  // namespace squell
