// LandGen <land source>... <installation folder>
//
// Writes the lands the sources describe (LandSource.h): each land's grid
// file (ELF version 2) and the textures it names, and one land INI
// (scrambled text) for every INI path the sources name, holding the land
// sections and places of all lands that name it, each file at its engine
// path below the installation folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

bool WriteTextures(const std::string& root, const landgen::Land& land) {
  bool ok = true;
  for (const landgen::TextureSlot& slot : land.textures) {
    plat::gfxutil::Bitmap picture;
    if (!landgen::DrawPattern(slot.pattern, &picture)) {
      std::fprintf(stderr, "LandGen: unknown pattern %s\n", slot.pattern.c_str());
      return false;
    }
    const imagewrite::Bytes bytes = imagewrite::ByExtension(slot.path, picture);
    if (bytes.empty()) {
      std::fprintf(stderr, "LandGen: %s: unknown image extension\n", slot.path.c_str());
      return false;
    }
    ok = Write(root, slot.path, bytes) && ok;
  }
  return ok;
}

// What one land INI gathers from the lands that name it.
struct IniContent {
  std::vector<landwrite::LandSection> sections;
  std::vector<int> depths;
  std::vector<landwrite::PlaceSection> places;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <land source>... <installation folder>\n", argv[0]);
    return 2;
  }
  const std::string root = argv[argc - 1];
  std::map<std::string, IniContent> inis;
  bool ok = true;
  for (int k = 1; k + 1 < argc; ++k) {
    std::ifstream in(argv[k], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "LandGen: cannot read %s\n", argv[k]);
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    landgen::Land land;
    std::string error;
    if (!landgen::Build(text.str(), &land, &error)) {
      std::fprintf(stderr, "LandGen: %s: %s\n", argv[k], error.c_str());
      return 1;
    }
    ok = Write(root, land.section.elf, landwrite::Elf(land.grid, 2)) && ok;
    if (!WriteTextures(root, land)) return 1;
    IniContent& ini = inis[land.ini_path];
    ini.sections.push_back(land.section);
    if (ini.depths.empty()) ini.depths = land.depths;
    ini.places.insert(ini.places.end(), land.places.begin(), land.places.end());
  }
  for (const auto& [path, ini] : inis) {
    ok = Write(root, path, landwrite::Scrambled(landwrite::LandIni(ini.sections, ini.depths, ini.places))) && ok;
  }
  return ok ? 0 : 1;
}
