#pragma once
// What the terrain tests share: a started engine in a fresh directory, and a
// land written there (grid file, an empty object layer and land INI) and
// loaded into the server.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "Camera.h"
#include "EntDesc.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "LandWriter.h"
#include "PsrIni.h"
#include "SilFormat.h"
#include "SvrLand.h"

namespace terrain_test {

class LandTest : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    ASSERT_TRUE(Kernel::Init(nullptr));
    WriteLayer();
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
  // Writes an object layer without objects as /Rc/Land/<name>: SIL version
  // `version` whose objects would load into `group`.
  void WriteLayer(const std::string& name = "T.sil", u8 version = Tolm::sil::kVersion,
                  u8 group = landwrite::kLandGroup) {
    std::filesystem::create_directories(PathOf("Rc/Land"));
    const std::array<std::vector<Tolm::sil::ObjectRecord>, Tolm::sil::kKinds> none;
    const std::vector<u8> bytes = version == Tolm::sil::kVersion ? Tolm::sil::Encode(group, none)
                                                                 : Tolm::sil::EncodeOld(version, group, none);
    ASSERT_TRUE(landwrite::WriteFile(PathOf("Rc/Land/" + name), landwrite::Bytes(bytes.begin(), bytes.end())));
  }
  void WriteIni(const std::vector<landwrite::LandSection>& lands, const std::vector<int>& depths) {
    std::filesystem::create_directories(PathOf("Rc/Land"));
    ASSERT_TRUE(landwrite::WriteFile(PathOf("Rc/Land/Land.ini"), landwrite::Scrambled(landwrite::LandIni(lands, depths))));
  }
  static landwrite::LandSection Section(const std::string& elf = "/Rc/Land/T.elf",
                                        const std::string& silver = "/Rc/Land/T.sil") {
    landwrite::LandSection s;
    s.elf = elf;
    s.silver = silver;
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
