#pragma once
// What the world tests share: a started engine in a fresh directory holding
// the village's models, tree file, textures, descriptions and the demo
// effects, a flat land that names an object layer, and helpers to write
// layers and load the land.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "EntDesc.h"
#include "KernelTestDir.h"
#include "PsrIni.h"
#include "SilFormat.h"
#include "WorldFiles.h"

namespace world_test {

inline constexpr char kLandIni[] = "/Rc/Land/Land.ini";
inline constexpr char kDescPath[] = "/Rc/Land/Village.ini";
inline constexpr char kLayerPath[] = "/Rc/Land/T.sil";

class WorldTest : public KernelTestDir {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes text as the engine's scrambled INI at the engine path.
  void WriteIni(const std::string& path, const std::string& text);
  void WriteBytes(const std::string& path, const std::vector<u8>& bytes);
  // A flat 41-point land at height 0 naming kDescPath and the layer.
  void WriteLand(const std::string& layer = kLayerPath);
  bool LoadLand();
  // An entity description record over the village's descriptions.
  _EntDesc Record(u32 type, u32 subType, const std::string& group = "Small");

  PsrIni land_;
  PsrIni desc_;
  PsrIni* current_ = &desc_;  // what Record points at
};

// One record at (x, 0, z).
Tolm::sil::ObjectRecord Rec(float x, float z, u32 cmd = 0, u32 param = 0, u32 id = 0);

}  // namespace world_test
