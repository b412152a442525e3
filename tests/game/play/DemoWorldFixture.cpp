/*
 * Builds the demo world one step after another. EnterDemoWorld copies the configuration and data
 * into the test folder, creates the window and kernel, saves three SvrEnv settings and overrides
 * them, then loads the shared data, hands it to a new L003_Map and feeds that play logic the own
 * character's shape and the main-interface enter. TearDown undoes this in reverse: the play logic,
 * then the shared data, then the saved settings, and only then the kernel and the window.
 */
#include "DemoWorldFixture.h"

#include <filesystem>

#include "DemoLevels.h"
#include "Dwarf_W.h"
#include "Kernel.h"
#include "LoadingScr.h"
#include "SvrEnv.h"
#include "platform/gfx/driver.h"

void DemoWorldTest::EnterDemoWorld(u32 ownId, const Vec3D& at, std::initializer_list<const char*> moreData) {
  // The configuration brings the system messages, the view and the fog.
  for (const char* file : {"Varnoth.cfg", "UserOption.ini"}) {
    std::filesystem::copy_file(std::filesystem::path(OSTRAVEL_DIST_DIR) / file, file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  CopyDemoData({"Rc/Interface", "Rc/Locale", "Rc/Land", "Rc/World", "Rc/Sfx", "Rc/Weather.ini", "Rc/BGM", "Rc/PC.cd",
                "Rc/NPC.cd", "Rc/PC.td", "Rc/Ch", "Rc/Mdl", "Rc/Tex", "Rc/Item", "Rc/DynamicEffect.ini",
                "Rc/EffectDesc.ini", "Rc/SoundEffect.ini"});
  CopyDemoData(moreData);
  // The folder is only created here and nothing is put in it; the play logic can rely on it
  // existing.
  std::filesystem::create_directories("Logics/L003_Map");
  plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
  ASSERT_TRUE(frame_.Create("Ostravel", 812, 650, true));
  ASSERT_TRUE(Kernel::Init(&frame_));
  SvrEnv* env = SvrEnv::GetInst();
  script_ = env->m_strRunScript;
  // The three values are kept before they are overwritten, so TearDown can put them back and a
  // later test sees the settings unchanged.
  initLevel_ = env->m_nInitLevel;
  debug_ = env->m_bDebug;
  env->m_strRunScript = "None";
  env->m_nInitLevel = -1;
  env->m_bDebug = false;
  ASSERT_TRUE(data_.Load());
  play_ = std::make_unique<L003_Map>();
  data_.HandTo(*play_);
  ASSERT_TRUE(CreatePlay(*play_, frame_));
  // The shape data creates the own character on the village map at the given point; the next line
  // checks that it exists before the interface enter moves it there.
  play_->OnProtocolCharacterShapeData(ownId, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      demo_levels::kVillageMap, at.x, at.y, at.z, "Mirelle");
  ASSERT_NE(play_->GetMyChar(), nullptr);
  play_->OnProtocolMainInterfaceEnter(ownId, at.x, at.y, at.z);
  LoadingScr::GetInst()->Destroy();
  if (Dwarf_W* box = play_->GetInterface().Get_Wnd(L003_Map::kMessageWindow)) box->Set_Active(0);
}

void DemoWorldTest::TearDown() {
  // The play logic goes first, while the shared data it was handed and the kernel are still alive.
  play_.reset();
  data_.Release();
  SvrEnv* env = SvrEnv::GetInst();
  env->m_strRunScript = script_;
  env->m_nInitLevel = initLevel_;
  env->m_bDebug = debug_;
  LoadingScr::GetInst()->Destroy();
  Kernel::Uninit();
  frame_.Destroy();
  DrainQuit();
  KernelTestDir::TearDown();
}
