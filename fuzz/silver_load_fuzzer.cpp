// Any bytes as a land's object layer, read by the engine itself: a SIL file
// of any version or an NPM file's object part, whose objects are named
// through the class table. The engine runs on the recording device with the
// demo data, so the records that name the village's descriptions create
// their buildings, map objects, trees and grass; anything else is refused or
// left out, and the layer lets everything go again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "EntDesc.h"
#include "FuzzEngine.h"
#include "LandWriter.h"
#include "PsrIni.h"
#include "RcSilver.h"
#include "SvrLand.h"

namespace {

constexpr const char* kLayer = "/Rc/Land/Fuzz.sil";

// Names an NPM object may carry, one of each class the table knows.
const char kConvertText[] =
    "[Hut]\r\nName=EntBld\r\nType=0\r\nSubType=0\r\n"
    "[Well]\r\nName=EntMapObj\r\nType=0\r\nSubType=0\r\n"
    "[Pine]\r\nName=EntTree\r\n"
    "[Grass]\r\nName=EntGrass\r\nType=0\r\nSubType=0\r\n"
    "[Rock]\r\nName=Nothing\r\n";

PsrIni* Start() {
  const std::string& base = fuzz_engine::Start();
  std::filesystem::copy(std::string(OSTRAVEL_DIST_DIR) + "/Rc", base + "/Rc",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
  if (!landwrite::WriteFile(base + std::string(RcSilver::kConvertDesc), landwrite::Scrambled(kConvertText))) {
    std::abort();
  }
  // The valley gives the layer its descriptions (the land's DESC).
  static PsrIni land;
  if (!land.Load("/Rc/Land/Land.ini")) std::abort();
  _EntDesc desc;
  desc.Type = 1;
  desc.SubType = 1;
  desc.pDesc = &land;
  if (!SvrLand::GetInst()->Load(&desc) || SvrLand::GetInst()->GetDesc().empty()) std::abort();
  return &land;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static PsrIni* land = Start();
  (void)land;
  const std::string path = fuzz_engine::Start() + kLayer;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  RcSilver layer;
  layer.Load(kLayer);
  for (unsigned char kind = 0; kind < 6; ++kind) {
    const int count = layer.Get_Num(kind);
    if (count < 0) std::abort();
    for (int i = 0; i < count; ++i) {
      if (layer.Get(kind, static_cast<unsigned>(i)) == nullptr) std::abort();
    }
  }
  layer.Destroy();
  return 0;
}
