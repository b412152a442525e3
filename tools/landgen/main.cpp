// LandGen <land source> <installation folder>
//
// Writes the land a source describes (LandSource.h): its grid file (ELF
// version 2), its land INI (scrambled text) and the textures it names, each
// at its engine path below the installation folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ImageWriters.h"
#include "LandPictures.h"
#include "LandSource.h"
#include "LandWriter.h"

namespace {

bool Write(const std::string& root, const std::string& enginePath, const landwrite::Bytes& bytes) {
  const std::filesystem::path path = std::filesystem::path(root) / enginePath.substr(enginePath.find_first_not_of('/'));
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  if (landwrite::WriteFile(path.string(), bytes)) return true;
  std::fprintf(stderr, "LandGen: cannot write %s\n", path.string().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <land source> <installation folder>\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "LandGen: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  landgen::Land land;
  std::string error;
  if (!landgen::Build(text.str(), &land, &error)) {
    std::fprintf(stderr, "LandGen: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const std::string root = argv[2];
  bool ok = Write(root, land.section.elf, landwrite::Elf(land.grid, 2));
  ok = Write(root, land.ini_path, landwrite::Scrambled(landwrite::LandIni({land.section}, land.depths))) && ok;
  for (const landgen::TextureSlot& slot : land.textures) {
    plat::gfxutil::Bitmap picture;
    if (!landgen::DrawPattern(slot.pattern, &picture)) {
      std::fprintf(stderr, "LandGen: unknown pattern %s\n", slot.pattern.c_str());
      return 1;
    }
    const imagewrite::Bytes bytes = imagewrite::ByExtension(slot.path, picture);
    if (bytes.empty()) {
      std::fprintf(stderr, "LandGen: %s: unknown image extension\n", slot.path.c_str());
      return 1;
    }
    ok = Write(root, slot.path, bytes) && ok;
  }
  return ok ? 0 : 1;
}
