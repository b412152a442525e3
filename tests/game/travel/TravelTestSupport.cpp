/*
 * Shared steps of the travel tests: SetUp enters the demo world with the own character at the
 * fixture's place, and every helper below then works on the play logic and the server it made. The
 * helpers expect requests from the server, read windows and the message box, run frames, and save
 * back-buffer snapshots. TearDown ends any camera flight, hands the server to play_requests::End,
 * drops the pointer and returns to the real clock, so nothing a case leaves under way reaches the
 * next one.
 */
#include "TravelTestSupport.h"

#include <filesystem>

#include "Camera.h"
#include "DemoLevels.h"
#include "Dwarf_T.h"
#include "Kernel.h"
#include "Dwarf_W.h"
#include "LoadingScr.h"
#include "RequestCheck.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "corvant/Corvant.h"
#include "platform/gfx/driver.h"
#include "platform/sys/clock.h"
#include "png_file.h"

void TravelTest::SetUp() {
  KernelTestDir::SetUp();
  EnterDemoWorld(kOwn, Vec3D(kX, kY, kZ));
  // A failed entry leaves play_ unusable, so the level check is skipped.
  if (HasFatalFailure()) return;
  ASSERT_EQ(play_->GetLevel()->GetLevelNumber(), demo_levels::kVillage);
}

void TravelTest::TearDown() {
  // The camera outlives the play logic: a flight left under way would steer
  // the next case's view.
  Camera* camera = Camera::GetInst();
  // Moving to the point it already looks at, with 0, and updating once ends any flight where it
  // stands.
  camera->SetMoveTo(camera->GetAt(), 0);
  camera->Update(0.0f, nullptr);
  play_requests::End(server_);
  ChangePointer(nullptr);
  // A case that fails while on the fake clock still returns to the real one here.
  plat::sys::UseRealClock();
  DemoWorldTest::TearDown();
}

void TravelTest::ExpectRequests(const std::vector<peers::Bytes>& frames) {
  play_requests::Expect(server_, frames, play_.get());
}

::testing::AssertionResult TravelTest::RequestsArrived() { return play_requests::Arrived(server_.get()); }

::testing::AssertionResult TravelTest::NothingSent() { return play_requests::NothingSent(server_.get()); }

bool TravelTest::WindowActive(u32 id) const {
  const Dwarf_W* window = play_->GetInterface().Get_Wnd(id);
  // A window the layout lacks counts as inactive.
  return window != nullptr && window->IsActive();
}

void TravelTest::SetWindow(u32 id, bool active) {
  if (Dwarf_W* window = play_->GetInterface().Get_Wnd(id)) window->Set_Active(active ? 1 : 0);
}

std::string TravelTest::Shown() const {
  const Dwarf_T* text = play_->GetInterface().Get_Deco(L003_Map::kMessageText);
  // The text counts only while the message window is shown; otherwise it is empty, so a closed box
  // matches no message.
  return WindowActive(L003_Map::kMessageWindow) && text != nullptr ? text->GetText() : "";
}

std::string TravelTest::SysMsg(u32 n) { return SvrEnv::GetInst()->GetSysMsg(n); }

void TravelTest::Frames(int count, float elapsed) {
  for (int i = 0; i < count; ++i) {
    // A failed update stops the loop, and that frame is not drawn.
    ASSERT_TRUE(play_->Update(elapsed, nullptr));
    play_->Render(elapsed);
  }
}

std::vector<uint32_t> TravelTest::Snapshot(const std::string& name) {
  std::vector<uint32_t> picture;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  // An empty picture and a failure when there is no device or back buffer; a failed save still
  // returns the pixels to be measured.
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
