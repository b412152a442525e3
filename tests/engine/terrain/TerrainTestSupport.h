#pragma once
// What the terrain tests share: a started engine in a fresh directory, and a
// land written there (grid file and land INI) and loaded into the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Camera.h"
#include "EntDesc.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "LandWriter.h"
#include "PsrIni.h"
#include "SvrLand.h"

namespace terrain_test {

class LandTest : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    ASSERT_TRUE(Kernel::Init(nullptr));
  }
  void TearDown() override {
    Kernel::Uninit();
    DrainQuit();
    KernelTestDir::TearDown();
  }

  // Writes the grid as /Rc/Land/<name> (ELF version `version`).
  void WriteGrid(const landwrite::Grid& grid, const std::string& name = "T.elf", int version = 2) {
    std::filesystem::create_directories(PathOf("Rc/Land"));
    ASSERT_TRUE(landwrite::WriteFile(PathOf("Rc/Land/" + name), landwrite::Elf(grid, static_cast<uint8_t>(version))));
  }
  void WriteIni(const std::vector<landwrite::LandSection>& lands, const std::vector<int>& depths) {
    std::filesystem::create_directories(PathOf("Rc/Land"));
    ASSERT_TRUE(landwrite::WriteFile(PathOf("Rc/Land/Land.ini"), landwrite::Scrambled(landwrite::LandIni(lands, depths))));
  }
  static landwrite::LandSection Section(const std::string& elf = "/Rc/Land/T.elf") {
    landwrite::LandSection s;
    s.elf = elf;
    return s;
  }
  // Loads land (type, subtype) from /Rc/Land/Land.ini.
  bool Load(int type = 1, int subtype = 1) {
    if (!ini_.Load("/Rc/Land/Land.ini")) return false;
    _EntDesc desc;
    desc.Type = static_cast<u32>(type);
    desc.SubType = static_cast<u32>(subtype);
    desc.pDesc = &ini_;
    return SvrLand::GetInst()->Load(&desc);
  }
  // The grid and land in one step, with the window filled from the grid
  // around (x, z) without a frustum test.
  void LoadGrid(const landwrite::Grid& grid, float x, float z) {
    WriteGrid(grid);
    WriteIni({Section()}, {64, 128});
    ASSERT_TRUE(Load());
    ASSERT_TRUE(SvrLand::GetInst()->IsActive());
    LookAt(x, z, 150.0f);
    SvrLand::GetInst()->Render_Debug(1, 0, 0);
  }
  static void LookAt(float x, float z, float height, float back = 100.0f) {
    Camera* camera = Camera::GetInst();
    camera->SetAt(Vec3D(x, 0.0f, z));
    camera->SetPos(Vec3D(x, height, z - back));
    camera->Update(0.0f, nullptr);
  }

  PsrIni ini_;
};

}  // namespace terrain_test
