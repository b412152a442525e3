/*
 * Prepares each world test and the helpers its tests share. SetUp starts the kernel, writes the
 * village models and description INI into the test directory, copies the demo effects and loads
 * those descriptions into desc_. WriteIni and WriteBytes map an engine path such as
 * "/Rc/Land/T.sil" to a file under the test directory. WriteLand writes a flat land and an INI
 * naming the layer, and LoadLand loads that INI through SvrLand, so WriteLand must come first.
 * Record and Rec build the entity and layer records the tests feed in.
 */
#include "WorldTestSupport.h"

#include <filesystem>

#include "Kernel.h"
#include "LandWriter.h"
#include "ModelWriters.h"
#include "SvrLand.h"
#include "WorldModels.h"

namespace world_test {

void WorldTest::SetUp() {
  KernelTestDir::SetUp();
  // The kernel starts before anything is written, and the assertion stops SetUp if it fails to
  // start.
  ASSERT_TRUE(Kernel::Init(nullptr));
  ASSERT_TRUE(worldwrite::WriteVillageModels(dir_));
  WriteIni(kDescPath, worldwrite::VillageIni());
  // The demo effects as the build wrote them.
  std::filesystem::copy(std::string(OSTRAVEL_DIST_DIR) + "/Rc/Sfx", PathOf("Rc/Sfx"),
                        std::filesystem::copy_options::recursive);
  // Loaded after WriteIni has written the file, so desc_, which Record points at by default, holds
  // the village sections.
  ASSERT_TRUE(desc_.Load(kDescPath));
}

// The kernel is shut down and its quit messages drained before the test directory goes.
void WorldTest::TearDown() {
  Kernel::Uninit();
  DrainQuit();
  KernelTestDir::TearDown();
}

void WorldTest::WriteIni(const std::string& path, const std::string& text) {
  // substr(1) drops the leading '/' of the engine path so it resolves inside the test directory.
  // Parent directories are created first, and the text is written scrambled, as the engine reads
  // it.
  std::filesystem::create_directories(std::filesystem::path(PathOf(path.substr(1))).parent_path());
  ASSERT_TRUE(landwrite::WriteFile(PathOf(path.substr(1)), landwrite::Scrambled(text)));
}

void WorldTest::WriteBytes(const std::string& path, const std::vector<u8>& bytes) {
  ASSERT_TRUE(modelwrite::WriteFile(PathOf(path.substr(1)), modelwrite::Bytes(bytes.begin(), bytes.end())));
}

void WorldTest::WriteLand(const std::string& layer) {
  std::filesystem::create_directories(PathOf("Rc/Land"));
  ASSERT_TRUE(landwrite::WriteFile(PathOf("Rc/Land/T.elf"), landwrite::Elf(landwrite::Grid::Flat(41), 2)));
  landwrite::LandSection s;
  s.elf = "/Rc/Land/T.elf";
  s.desc = kDescPath;
  s.silver = layer;
  WriteIni(kLandIni, landwrite::LandIni({s}, {64, 128}));
}

// land_ is reloaded on every call. Success needs both SvrLand::Load and IsActive, so a layer the
// land cannot read makes this return false.
bool WorldTest::LoadLand() {
  if (!land_.Load(kLandIni)) return false;
  _EntDesc desc;
  desc.Type = 1;
  desc.SubType = 1;
  desc.pDesc = &land_;
  return SvrLand::GetInst()->Load(&desc) && SvrLand::GetInst()->IsActive();
}

_EntDesc WorldTest::Record(u32 type, u32 subType, const std::string& group) {
  _EntDesc r;
  r.Type = type;
  r.SubType = subType;
  r.strGroup = group;
  r.pDesc = current_;
  return r;
}

// The height is always 0, matching the flat land WriteLand builds.
Tolm::sil::ObjectRecord Rec(float x, float z, u32 cmd, u32 param, u32 id) {
  Tolm::sil::ObjectRecord r;
  r.pos = Vec3D(x, 0.0f, z);
  r.cmd = cmd;
  r.param = param;
  r.id = id;
  return r;
}

}  // namespace world_test
