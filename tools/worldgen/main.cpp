// WorldGen <valley.elf> <dist> [<snowfield.elf>]: writes the demo village on
// the valley into the installation folder, and the snowfield's objects when
// its grid is given.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ElfFormat.h"
#include "LandWriter.h"
#include "WorldFiles.h"
#include "WorldModels.h"

namespace {

// The heights of a grid file; false when it is not one.
bool ReadHeights(const char* path, std::vector<short>* heights, unsigned* n) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Tolm::ByteCursor cursor(bytes.data(), bytes.size());
  Tolm::elf::Grid grid;
  if (Tolm::elf::Parse(cursor, &grid) != Tolm::elf::ParseError::kNone) {
    std::fprintf(stderr, "WorldGen: %s is not a grid file\n", path);
    return false;
  }
  for (const _Elf_Point& p : grid.points) heights->push_back(p.sHeight);
  *n = grid.N();
  return true;
}

bool WriteText(const std::string& path, const std::string& text) {
  // The engine reads its INI files as scrambled text containers.
  const landwrite::Bytes packed = landwrite::Scrambled(text);
  return modelwrite::WriteFile(path, modelwrite::Bytes(packed.begin(), packed.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: WorldGen <valley.elf> <dist> [<snowfield.elf>]\n");
    return 2;
  }
  std::vector<short> heights;
  unsigned n = 0;
  if (!ReadHeights(argv[1], &heights, &n)) return 1;

  using namespace worldwrite;
  const std::string dist = argv[2];
  bool ok = WriteVillageModels(dist);
  // The layers' objects load into the group the grids' textures name.
  const u8 group = landwrite::kLandGroup;
  ok &= modelwrite::WriteFile(dist + "/Rc/Land/Valley.sil", Tolm::sil::Encode(group, VillageLayer(heights, n)));
  ok &= WriteText(dist + "/Rc/Land/Village.ini", VillageIni());
  ok &= WriteText(dist + "/Rc/Weather.ini", WeatherIni());
  if (argc == 4) {
    std::vector<short> snow;
    unsigned snowN = 0;
    if (!ReadHeights(argv[3], &snow, &snowN)) return 1;
    ok &= modelwrite::WriteFile(dist + "/Rc/Land/Snowfield.sil", Tolm::sil::Encode(group, SnowfieldLayer(snow, snowN)));
  }
  if (!ok) {
    std::fprintf(stderr, "WorldGen: cannot write into %s\n", argv[2]);
    return 1;
  }
  return 0;
}
