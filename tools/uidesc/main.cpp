// UiDesc font <description file> <height>:<weight>:<face> ...
// UiDesc cursors <description file> <picture folder> <picture folder as the engine names it>
// UiDesc picture <name> <width> <height> <image file>
//
// "font" writes a font description with one section a font, in the order
// given. "cursors" draws the eight cursor shapes (arrow, hand, sword, cross,
// ring, talk, grab, forbidden) as Cursor0.tga ... Cursor7.tga into the
// picture folder and writes the description naming them. Description files
// are written in the scrambled text container. "picture" draws one of the
// loading screen's and the compass's pictures (backdrop, bar, dial, needle,
// spin1, spin2) in the format the file's extension names.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "UiDescWriters.h"

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;
constexpr uint32_t kShapeColours[uidesc::kShapeCount] = {0xFFFFFFFF, 0xFFF1E855, 0xFFE04040, 0xFF40C0F0,
                                                          0xFF60E060, 0xFFFFFFFF, 0xFFC08040, 0xFFFF3030};

int Usage() {
  std::fprintf(stderr,
               "usage: UiDesc font <description file> <height>:<weight>:<face> ...\n"
               "       UiDesc cursors <description file> <picture folder> <engine picture folder>\n"
               "       UiDesc picture <backdrop|bar|dial|needle|spin1|spin2> <width> <height> <image file>\n");
  return kUsageError;
}

bool ParseInt(const std::string& text, int* out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < -1000 || value > 1000) return false;
  *out = static_cast<int>(value);
  return true;
}

// "<height>:<weight>:<face>"; the face may be empty.
bool ParseFont(const std::string& text, uidesc::FontEntry* out) {
  const size_t first = text.find(':');
  const size_t second = first == std::string::npos ? std::string::npos : text.find(':', first + 1);
  if (second == std::string::npos) return false;
  out->face = text.substr(second + 1);
  return ParseInt(text.substr(0, first), &out->height) && ParseInt(text.substr(first + 1, second - first - 1), &out->weight);
}

bool Write(const std::string& path, const imagewrite::Bytes& bytes) {
  if (imagewrite::WriteFile(path, bytes)) return true;
  std::fprintf(stderr, "UiDesc: cannot write %s\n", path.c_str());
  return false;
}

int Fonts(int argc, char** argv) {
  std::vector<uidesc::FontEntry> fonts;
  for (int i = 3; i < argc; ++i) {
    uidesc::FontEntry font;
    if (!ParseFont(argv[i], &font)) {
      std::fprintf(stderr, "UiDesc: \"%s\" is not <height>:<weight>:<face>\n", argv[i]);
      return kUsageError;
    }
    fonts.push_back(font);
  }
  return Write(argv[2], uidesc::Scrambled(uidesc::FontDescIni(fonts))) ? 0 : kFailure;
}

int Cursors(const std::string& desc, const std::string& folder, const std::string& engine_folder) {
  std::vector<uidesc::CursorEntry> cursors;
  for (int n = 0; n < uidesc::kShapeCount; ++n) {
    const auto shape = static_cast<uidesc::Shape>(n);
    const std::string name = "Cursor" + std::to_string(n) + ".tga";
    if (!Write(folder + "/" + name, imagewrite::Tga(uidesc::CursorPicture(shape, kShapeColours[n])))) return kFailure;
    uidesc::CursorEntry entry;
    uidesc::HotSpotOf(shape, &entry.hot_x, &entry.hot_y);
    entry.picture = engine_folder + "/" + name;
    cursors.push_back(entry);
  }
  return Write(desc, uidesc::Scrambled(uidesc::CursorDescIni(cursors))) ? 0 : kFailure;
}

int Picture(const std::string& name, const std::string& width, const std::string& height, const std::string& file) {
  int w = 0, h = 0;
  imagewrite::Bitmap bitmap;
  if (!ParseInt(width, &w) || !ParseInt(height, &h) || w <= 0 || h <= 0 ||
      !uidesc::Picture(name, static_cast<uint32_t>(w), static_cast<uint32_t>(h), &bitmap)) {
    return Usage();
  }
  const imagewrite::Bytes bytes = imagewrite::ByExtension(file, bitmap);
  if (bytes.empty()) return Usage();
  return Write(file, bytes) ? 0 : kFailure;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "font") return Fonts(argc, argv);
  if (argc == 5 && std::string(argv[1]) == "cursors") return Cursors(argv[2], argv[3], argv[4]);
  if (argc == 6 && std::string(argv[1]) == "picture") return Picture(argv[2], argv[3], argv[4], argv[5]);
  return Usage();
}
