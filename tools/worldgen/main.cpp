// WorldGen <valley.elf> <dist>: writes the demo village on the valley into
// the installation folder.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ElfFormat.h"
#include "ImageWriters.h"
#include "LandWriter.h"
#include "WorldFiles.h"
#include "WorldModels.h"

namespace {

bool WriteText(const std::string& path, const std::string& text) {
  // The engine reads its INI files as scrambled text containers.
  const landwrite::Bytes packed = landwrite::Scrambled(text);
  return modelwrite::WriteFile(path, modelwrite::Bytes(packed.begin(), packed.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: WorldGen <valley.elf> <dist>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Tolm::ByteCursor cursor(bytes.data(), bytes.size());
  Tolm::elf::Grid grid;
  if (Tolm::elf::Parse(cursor, &grid) != Tolm::elf::ParseError::kNone) {
    std::fprintf(stderr, "WorldGen: %s is not a grid file\n", argv[1]);
    return 1;
  }
  std::vector<short> heights;
  for (const _Elf_Point& p : grid.points) heights.push_back(p.sHeight);

  using namespace worldwrite;
  const std::string dist = argv[2];
  bool ok = true;
  ok &= modelwrite::WriteFile(dist + kHutModel, HutModel(kHutTex, 30, 22, 18, 12));
  ok &= modelwrite::WriteFile(dist + kWellModel, WellModel(kHutTex));
  ok &= modelwrite::WriteFile(dist + kGrassModel, GrassModel(kGrassTex, 8));
  ok &= modelwrite::WriteFile(dist + kHutTex, imagewrite::Png(HutTexture()));
  ok &= modelwrite::WriteFile(dist + kBarkTex, imagewrite::Png(BarkTexture()));
  ok &= modelwrite::WriteFile(dist + kLeafTex, imagewrite::Png(LeafTexture()));
  ok &= modelwrite::WriteFile(dist + kGrassTex, imagewrite::Png(GrassTexture()));
  ok &= modelwrite::WriteFile(dist + kPineTree, Tolm::tre::Encode(PineShape()));
  ok &= modelwrite::WriteFile(dist + "/Rc/Land/Valley.sil", Tolm::sil::Encode(1, VillageLayer(heights, grid.N())));
  ok &= WriteText(dist + "/Rc/Land/Village.ini", VillageIni());
  ok &= WriteText(dist + "/Rc/Weather.ini", WeatherIni());
  if (!ok) {
    std::fprintf(stderr, "WorldGen: cannot write into %s\n", argv[2]);
    return 1;
  }
  return 0;
}
