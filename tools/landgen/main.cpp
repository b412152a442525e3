// LandGen <land source>... <installation folder>
//
// Writes the lands the sources describe (LandSource.h): each land's grid
// file (ELF version 2) and the textures it names, and one land INI
// (scrambled text) for every INI path the sources name, holding the land
// sections and places of all lands that name it, each file at its engine
// path below the installation folder; for the lands that name one, the
// minimap's tiles of the land's map and the minimap description naming them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ImageWriters.h"
#include "LandMap.h"
#include "LandPictures.h"
#include "LandSource.h"
#include "LandWriter.h"
#include "MinimapTiles.h"

namespace {

std::string DistPath(const std::string& root, const std::string& enginePath) {
  return (std::filesystem::path(root) / enginePath.substr(enginePath.find_first_not_of('/'))).string();
}

bool Write(const std::string& root, const std::string& enginePath, const landwrite::Bytes& bytes) {
  const std::filesystem::path path = DistPath(root, enginePath);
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

// Cuts the land's map into the minimap's tiles; false with a message.
bool WriteMinimap(const std::string& root, const landgen::Land& land, landgen::MinimapEntry* entry) {
  const minimaptiles::Tiles tiles = minimaptiles::Cut(landgen::DrawLandMap(land), landgen::kMapOutside);
  const std::string base = DistPath(root, land.minimap.tile_base);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(base).parent_path(), ignored);
  std::string error;
  if (!minimaptiles::WriteTiles(tiles, base, minimaptiles::Content::kJpeg, &error)) {
    std::fprintf(stderr, "LandGen: %s\n", error.c_str());
    return false;
  }
  entry->type = land.section.type;
  entry->subtype = land.section.subtype;
  entry->tile_base = land.minimap.tile_base;
  entry->tiles_a_row = tiles.columns;
  entry->zoom = land.minimap.zoom;
  return true;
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
  std::map<std::string, std::vector<landgen::MinimapEntry>> minimaps;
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
    if (!land.minimap.desc_path.empty()) {
      landgen::MinimapEntry entry;
      if (!WriteMinimap(root, land, &entry)) return 1;
      minimaps[land.minimap.desc_path].push_back(entry);
    }
    IniContent& ini = inis[land.ini_path];
    ini.sections.push_back(land.section);
    if (ini.depths.empty()) ini.depths = land.depths;
    ini.places.insert(ini.places.end(), land.places.begin(), land.places.end());
  }
  for (const auto& [path, ini] : inis) {
    ok = Write(root, path, landwrite::Scrambled(landwrite::LandIni(ini.sections, ini.depths, ini.places))) && ok;
  }
  for (const auto& [path, lands] : minimaps) {
    ok = Write(root, path, landwrite::Scrambled(landgen::MinimapDesc(lands))) && ok;
  }
  return ok ? 0 : 1;
}
