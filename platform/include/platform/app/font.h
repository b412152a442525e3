#pragma once
// The faces dialogs draw their text with: SDL_ttf faces found by fontconfig
// among those that cover Korean, since every text may hold code page 949
// double-byte characters.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace plat::app {

// The text layer's face; only the platform looks inside.
struct NativeFont;

// Where a face is stored: its file, and which face inside it for
// collections holding several. An empty path when no face is found.
struct FaceFile {
  std::string path;
  long index = 0;
};

class PLATFORM_API Font {
 public:
  // The font for a face name and a size in points at 96 dots per inch, the
  // closest face covering Korean standing in for a missing one. Fonts are
  // kept for the rest of the run; never null. Without any usable face the
  // font draws nothing and measures with the classic 6 x 13 cell, so that
  // dialogs still lay out.
  static const Font& Get(std::string_view face, int points);
  // The file of the face Get would open for the name, without opening it:
  // the named face when it covers Korean, else the closest one that does.
  // Looked up once per name for the run.
  static FaceFile FindFile(std::string_view face);
  // Starts opening the font libraries and reading the font configuration,
  // which take milliseconds, on a thread of its own, for a program that will look a face up soon and has
  // other work to do first. Lookups wait for it; calling again does nothing.
  static void PrepareLookups();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Loaded() const { return font_ != nullptr; }
  const std::string& FileName() const { return file_; }
  // Which face inside the file, for collections holding several.
  long FaceIndex() const { return face_index_; }
  // Line height in pixels.
  int Height() const { return height_; }
  // The average width of the Latin letters, rounded as the classic dialog
  // manager rounds it: (width of A-Z and a-z / 26 + 1) / 2.
  int AverageWidth() const { return average_width_; }
  // Width in pixels of code page 949 text on one line.
  int TextWidth(std::string_view cp949) const;
  // The text broken into lines no wider than `width`: at line breaks ("\r\n"
  // or "\n"), then after the last blank that fits, else between characters.
  std::vector<std::string> WrapLines(std::string_view cp949, int width) const;

  NativeFont* Native() const { return font_; }

 private:
  Font(std::string file, long face_index, NativeFont* font);
  friend struct FontCache;

  std::string file_;
  long face_index_ = 0;
  NativeFont* font_ = nullptr;  // owned
  int height_ = 13;
  int average_width_ = 6;
};

}  // namespace plat::app
