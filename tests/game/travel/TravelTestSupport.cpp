#include "TravelTestSupport.h"

#include <filesystem>

#include "Dwarf_T.h"
#include "Kernel.h"
#include "Dwarf_W.h"
#include "LoadingScr.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "corvant/Corvant.h"
#include "platform/gfx/driver.h"
#include "platform/sys/clock.h"
#include "png_file.h"

void TravelTest::SetUp() {
  KernelTestDir::SetUp();
  // The configuration brings the system messages, the view and the fog.
  for (const char* file : {"Varnoth.cfg", "UserOption.ini"}) {
    std::filesystem::copy_file(std::filesystem::path(OSTRAVEL_DIST_DIR) / file, file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  CopyDemoData({"Rc/Interface", "Rc/Locale", "Rc/Land", "Rc/World", "Rc/Sfx",
                "Rc/Weather.ini", "Rc/BGM", "Rc/PC.cd", "Rc/NPC.cd", "Rc/PC.td", "Rc/Ch", "Rc/Mdl", "Rc/Tex", "Rc/Item",
                "Rc/DynamicEffect.ini", "Rc/EffectDesc.ini", "Rc/SoundEffect.ini"});
  std::filesystem::create_directories("Logics/L003_Map");
  // Real drawing: the snapshots show the world.
  plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
  ASSERT_TRUE(frame_.Create("Ostravel", 812, 650, true));
  ASSERT_TRUE(Kernel::Init(&frame_));
  SvrEnv* env = SvrEnv::GetInst();
  script_ = env->m_strRunScript;
  initLevel_ = env->m_nInitLevel;
  env->m_strRunScript = "None";
  env->m_nInitLevel = -1;
  // The debug pause of every frame would move the fake clock.
  debug_ = env->m_bDebug;
  env->m_bDebug = false;
  ASSERT_TRUE(data_.Load());
  play_ = std::make_unique<L003_Map>();
  data_.HandTo(*play_);
  ASSERT_TRUE(CreatePlay(*play_, frame_));
  play_->OnProtocolCharacterShapeData(kOwn, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      kX, kY, kZ, "Mirelle");
  ASSERT_NE(play_->GetMyChar(), nullptr);
  play_->OnProtocolMainInterfaceEnter(kOwn, kX, kY, kZ);
  LoadingScr::GetInst()->Destroy();
  SetWindow(L003_Map::kMessageWindow, false);
  ASSERT_EQ(play_->GetLevel()->GetLevelNumber(), 1);
}

void TravelTest::TearDown() {
  if (server_ != nullptr) {
    SendClose();
    server_->WaitUntilEnded(2000);
    server_.reset();
  }
  ChangePointer(nullptr);
  plat::sys::UseRealClock();
  play_.reset();
  data_.Release();
  SvrEnv::GetInst()->m_strRunScript = script_;
  SvrEnv::GetInst()->m_nInitLevel = initLevel_;
  SvrEnv::GetInst()->m_bDebug = debug_;
  LoadingScr::GetInst()->Destroy();
  Kernel::Uninit();
  frame_.Destroy();
  DrainQuit();
  KernelTestDir::TearDown();
}

void TravelTest::ExpectRequests(const std::vector<peers::Bytes>& frames) {
  server_ = std::make_unique<peers::FakeGameServer>();
  for (const peers::Bytes& frame : frames) server_->Expect(frame);
  ASSERT_TRUE(server_->Start());
  ASSERT_EQ(InitDll(), 1);
  ASSERT_EQ(Connect(nullptr, "127.0.0.1", server_->port()), 1);
  // The play logic keeps its handler role; the connection only carries requests.
  ChangePointer(play_.get());
}

::testing::AssertionResult TravelTest::RequestsArrived() {
  if (server_ == nullptr) return ::testing::AssertionFailure() << "no server";
  if (!server_->WaitUntilDone(3000)) {
    return ::testing::AssertionFailure() << "still waiting; received " << peers::Hex(server_->received());
  }
  if (!server_->succeeded()) {
    return ::testing::AssertionFailure() << server_->failure() << "; received " << peers::Hex(server_->received());
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TravelTest::NothingSent() {
  if (server_ == nullptr) return ::testing::AssertionFailure() << "no server";
  plat::sys::Sleep(100);
  if (server_->bytes_received() != 0) {
    return ::testing::AssertionFailure() << "received " << peers::Hex(server_->received());
  }
  return ::testing::AssertionSuccess();
}

bool TravelTest::WindowActive(u32 id) const {
  const Dwarf_W* window = play_->GetInterface().Get_Wnd(id);
  return window != nullptr && window->IsActive();
}

void TravelTest::SetWindow(u32 id, bool active) {
  if (Dwarf_W* window = play_->GetInterface().Get_Wnd(id)) window->Set_Active(active ? 1 : 0);
}

std::string TravelTest::Shown() const {
  const Dwarf_T* text = play_->GetInterface().Get_Deco(L003_Map::kMessageText);
  return WindowActive(L003_Map::kMessageWindow) && text != nullptr ? text->GetText() : "";
}

std::string TravelTest::SysMsg(u32 n) { return SvrEnv::GetInst()->GetSysMsg(n); }

void TravelTest::Frames(int count, float elapsed) {
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(play_->Update(elapsed, nullptr));
    play_->Render(elapsed);
  }
}

std::vector<uint32_t> TravelTest::Snapshot(const std::string& name) {
  std::vector<uint32_t> picture;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr || !device->ReadBackBuffer(&picture)) {
    ADD_FAILURE() << "no back buffer";
    return picture;
  }
  EXPECT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, name, device->BackBufferWidth(),
                                         device->BackBufferHeight(), picture));
  return picture;
}

peers::Bytes TravelTest::ExitRequest() { return peers::Wire().Frame(0x0202); }

peers::Bytes TravelTest::EnterRequest(u16 map, float x, float y, float z) {
  return peers::Wire().u16(map).f32(x).f32(y).f32(z).Frame(0x0201);
}
