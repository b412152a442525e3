// Any bytes as a land's object layer, read by the engine itself: a SIL file
// of any version or the object part of an NPM file, whose objects are named
// through the conversion table (the turned fence among them). The engine
// runs on the recording device over a small flat land whose descriptions
// are the village's, so records that name them create buildings, map
// objects, trees, grass and static effects; anything else is refused or left
// out. Every created entity is listed under its kind, and the layer lets
// everything go again. The engine stops before the process ends,
// so nothing it made outlives its servers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "EffectWriters.h"
#include "EntBase.h"
#include "EntDesc.h"
#include "FuzzEngine.h"
#include "Kernel.h"
#include "LandWriter.h"
#include "PsrIni.h"
#include "RcSilver.h"
#include "SilFormat.h"
#include "SvrLand.h"
#include "WorldFiles.h"
#include "WorldModels.h"

namespace {

constexpr const char* kLayer = "/Rc/Land/Fuzz.sil";
constexpr const char* kLandIni = "/Rc/Land/Land.ini";
constexpr const char* kDesc = "/Rc/Land/Village.ini";
// The fence NPM lands turn their own way ("나무울타리 3" in the game's code page).
constexpr const char* kFenceName = "\xB3\xAA\xB9\xAB\xBF\xEF\xC5\xB8\xB8\xAE\x20\x33";

// NPM object names, one for each class the table knows and one it refuses.
const std::string kConvertText =
    "[Hut]\r\nName = EntBld\r\nType = 0\r\nSubType = 0\r\n"
    "[Well]\r\nName = EntMapObj\r\nType = 0\r\nSubType = 0\r\n"
    "[Fence]\r\nName = EntMapObj\r\nType = 3\r\nSubType = 0\r\n"
    "[Pine]\r\nName = EntTree\r\n"
    "[Grass]\r\nName = EntGrass\r\nType = 0\r\nSubType = 0\r\n"
    "[Rock]\r\nName = EntRock\r\n";

void Write(const std::string& path, const landwrite::Bytes& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  if (!landwrite::WriteFile(path, bytes)) std::abort();
}

// The land the layers are read on: its grid, its own empty layer and the
// village's descriptions with the fence added.
void StartLand(const std::string& base) {
  if (!worldwrite::WriteVillageModels(base)) std::abort();
  std::string error;
  std::filesystem::create_directories(base + "/Rc/Sfx");
  if (!effectgen::WriteDemo(base + "/Rc/Sfx", &error)) {
    std::fprintf(stderr, "cannot write the effects: %s\n", error.c_str());
    std::abort();
  }
  const std::string fence = std::string("[EntMapObj_3_0]\r\nName = \"") + kFenceName + "\"\r\nMDL0 = " +
                            worldwrite::kWellModel + "\r\n";
  Write(base + kDesc, landwrite::Scrambled(worldwrite::VillageIni() + fence));
  Write(base + RcSilver::kConvertDesc, landwrite::Scrambled(kConvertText));
  Write(base + "/Rc/Land/T.elf", landwrite::Elf(landwrite::Grid::Flat(41), 2));
  const std::vector<u8> empty = Tolm::sil::Encode(landwrite::kLandGroup, worldwrite::Layer());
  Write(base + "/Rc/Land/T.sil", landwrite::Bytes(empty.begin(), empty.end()));
  landwrite::LandSection section;
  section.elf = "/Rc/Land/T.elf";
  section.desc = kDesc;
  section.silver = "/Rc/Land/T.sil";
  Write(base + kLandIni, landwrite::Scrambled(landwrite::LandIni({section}, {64, 128})));

  static PsrIni land;
  if (!land.Load(kLandIni)) std::abort();
  _EntDesc desc;
  desc.Type = 1;
  desc.SubType = 1;
  desc.pDesc = &land;
  if (!SvrLand::GetInst()->Load(&desc) || !SvrLand::GetInst()->IsActive()) std::abort();
  // The land's entities go with the engine, before the process ends.
  std::atexit([] { Kernel::Uninit(); });
}

const std::string& Start() {
  static const std::string base = [] {
    const std::string& folder = fuzz_engine::Start();
    StartLand(folder);
    return folder;
  }();
  return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& base = Start();
  Write(base + kLayer, landwrite::Bytes(data, data + size));

  RcSilver layer;
  layer.SetName(kLayer);
  const bool loaded = layer.Load(std::string(kLayer));
  for (unsigned char kind : {RcSilver::kBld, RcSilver::kMapObj, RcSilver::kTree, RcSilver::kGrass,
                             RcSilver::kStaticEffect, RcSilver::kItem}) {
    const int count = layer.Get_Num(kind);
    if (count < 0 || (!loaded && count != 0)) std::abort();
    for (int i = 0; i < count; ++i) {
      EntBase* entity = layer.Get(kind, static_cast<unsigned>(i));
      if (entity == nullptr || layer.Get_Type(entity) == 0xFF) std::abort();
    }
    if (layer.Get(kind, static_cast<unsigned>(count)) != nullptr) std::abort();
  }
  // A version 1 layer has no static effects, whatever its header says.
  if (loaded && layer.GetHeader().version == 1 && layer.Get_Num(RcSilver::kStaticEffect) != 0) std::abort();
  layer.MoveAll(1.0f, -1.0f);
  layer.Destroy();
  for (unsigned char kind = 0; kind < Tolm::sil::kKinds; ++kind) {
    if (layer.Get_Num(kind) != 0) std::abort();
  }
  return 0;
}
