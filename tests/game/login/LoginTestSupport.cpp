/*
 * Supports the login tests by running a real MainFrame against a loopback demo server. SetUp picks
 * the OpenGL backend and records the text of each message box. StartDemoServer must come before
 * StartFrame, because the written configuration carries the server's port only once a server
 * exists. RunFrame and RunUntil drain window messages, then update and render. ClickOn injects a
 * press and a release at an element's centre. Snapshot and SaveShownPicture read the back buffer
 * into a PNG and store the size that PixelAt indexes with.
 */
#include "LoginTestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Camera.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "file_text.h"
#include "platform/app/message_box.h"
#include "platform/app/window.h"
#include "platform/gfx/driver.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"
#include "platform/win/queue.h"

// Parses LOGIN_DEMO_TABLE into a throwaway server's table. A parse failure is only a non-fatal
// expectation carrying the error text, and the test goes on with whatever characters() then holds.
std::vector<peers::DemoCharacter> DemoAccount() {
  peers::DemoGameServer table;
  std::string error;
  EXPECT_TRUE(table.AddTable(ReadFileText(LOGIN_DEMO_TABLE), &error)) << error;
  return table.characters();
}

// Treats the point as the row vector (x, y, z, 1) times the camera's final matrix, divides by w,
// and maps -1..1 to pixels with y flipped so +1 is the top. With width 800, x/w = 0.5 gives (0.5 +
// 1) * 0.5 * 800 = 600, and x/w = 0 gives the centre, 400. The casts truncate toward zero.
ScreenPoint ScreenOf(const Vec3D& p, int width, int height) {
  const Mat4x4& m = *Camera::GetInst()->GetFinalMatrix();
  const float cx = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0];
  const float cy = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1];
  const float cw = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
  return {static_cast<int>((cx / cw + 1.0f) * 0.5f * static_cast<float>(width)),
          static_cast<int>((1.0f - cy / cw) * 0.5f * static_cast<float>(height))};
}

// Sets only shape bytes 0, 1, 2 and 6, with level in byte 0 and klass in byte 1. The rest keep
// DemoCharacter's defaults.
peers::DemoCharacter MakeCharacter(std::uint32_t id, const std::string& name, std::uint8_t level,
                                   std::uint8_t klass) {
  peers::DemoCharacter character;
  character.id = id;
  character.name = name;
  character.shape[0] = level;
  character.shape[1] = klass;
  character.shape[2] = 1;  // gender 0
  character.shape[6] = 1;
  return character;
}

// The backend is set before any frame exists. The hook stores each box's text in boxes_ and
// returns DefaultAnswer's reply as the box's result.
void LoginTest::SetUp() {
  GameShellTest::SetUp();
  plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
  plat::app::SetMessageBoxHook([this](const plat::app::MessageBoxRequest& request) {
    boxes_.push_back(request.text);
    return plat::app::DefaultAnswer(request);
  });
}

// The frame goes first, so Pump can drain what its destruction posted, with a quit recorded rather
// than dispatched. Only then is the server stopped. Clearing the keyboard state keeps a held key
// from reaching the next test.
void LoginTest::TearDown() {
  frame_.reset();
  Pump();
  if (server_ != nullptr) server_->Stop();
  server_.reset();
  plat::win::ClearKeyboardState();
  GameShellTest::TearDown();
}

namespace {

// Under ThreadSanitizer every frame costs several times as much: a wait
// bounded for the plain build is that much longer there.
#if defined(__SANITIZE_THREAD__)
constexpr int kWaitPatience = 8;
#else
// Multiplies both the RunUntil deadlines and the demo server's run limit.
constexpr int kWaitPatience = 1;
#endif

}  // namespace

// The server's run limit is 60000 ms times kWaitPatience, so 480000 ms under ThreadSanitizer.
// World settings are copied in before characters are added and before Start. A failed ASSERT here
// returns only from this function, so callers see it through HasFatalFailure.
void LoginTest::StartDemoServer(const std::vector<peers::DemoCharacter>* characters,
                                const peers::DemoWorld::Settings* world) {
  peers::DemoGameServer::Limits limits;
  limits.run_ms = 60000 * kWaitPatience;
  server_ = std::make_unique<peers::DemoGameServer>(limits);
  if (world != nullptr) server_->world().settings() = *world;
  // The conditional yields a prvalue that copies the caller's list when one is given. The
  // range-for keeps that value alive for the whole loop.
  for (const peers::DemoCharacter& character : characters != nullptr ? *characters : DemoAccount()) {
    server_->AddCharacter(character);
  }
  ASSERT_TRUE(server_->Start());
}

// Sources are applied in order: defaults, then the server port, then overrides. Later writes win,
// so an override can replace any default or the port. The frame is built only after WriteConfig,
// and the Pump afterwards handles what creation posted.
void LoginTest::StartFrame(const ConfigOverrides& overrides) {
  // No start script: a test that wants the demo's intro names it.
  ConfigOverrides config{{"Logic/Start", "1"}, {"Net/Local", "0"}, {"System/Debug", "0"}, {"Logic/RunScript", "None"}};
  // Without a prior StartDemoServer, no port is written.
  if (server_ != nullptr) config["Net/SvrPort"] = std::to_string(server_->port());
  for (const auto& [key, value] : overrides) config[key] = value;
  WriteConfig(config);
  frame_ = std::make_unique<MainFrame>("");
  ASSERT_TRUE(frame_->Exists());
  Pump();
}

// dynamic_cast gives null whenever the running logic is not the login module.
L001_Login* LoginTest::Login() const {
  return frame_ != nullptr ? dynamic_cast<L001_Login*>(frame_->GetLogic()) : nullptr;
}

// Gives -1 when there is no frame or no logic.
int LoginTest::CurrentLogic() const {
  return frame_ != nullptr && frame_->GetLogic() != nullptr ? frame_->GetLogic()->GetCur() : -1;
}

// Drains every waiting message. A quit sets quit_ and keeps its wparam as quitCode_, and it is
// never dispatched, so the test can go on inspecting the frame. Any other message is dispatched
// only when PreTranslate does not take it.
void LoginTest::Pump() {
  plat::win::Message message;
  while (plat::win::PeekMessage(&message, true)) {
    if (message.id == plat::win::msg::kQuit) {
      quit_ = true;
      quitCode_ = static_cast<int>(message.wparam);
      continue;
    }
    if (!plat::app::PreTranslate(message)) plat::win::Dispatch(message);
  }
}

// Messages come first, so input injected before this call reaches this update. A frame whose
// window no longer exists is neither updated nor rendered.
void LoginTest::RunFrame() {
  Pump();
  if (frame_ == nullptr || !frame_->Exists()) return;
  frame_->Update(0.0f, nullptr);
  frame_->Render(0.0f);
}


// done is checked before each frame, so a condition already true returns true without running a
// frame. The deadline uses the steady clock: the default 5000 ms is 5 s normally and 40 s under
// ThreadSanitizer. Frames are 5 ms apart.
bool LoginTest::RunUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs) * kWaitPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void LoginTest::ClickElement(u32 id) {
  L001_Login* login = Login();
  ASSERT_NE(login, nullptr);
  ClickOn(login->GetInterface().Get_Deco(id), id);
}

// The element's coordinates are relative to its owner window, and the window's are relative to the
// logic rect. With logic.left 0, window left 100, element x 20 and width 40, the click x is 0 +
// 100 + 20 + 20 = 140. The press and the release are each pumped separately.
void LoginTest::ClickOn(const Dwarf_T* element, u32 id) {
  ASSERT_NE(element, nullptr) << "element " << id;
  const Dwarf_W* window = element->GetOwner();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->IsActive()) << "element " << id << " is on a window that is off";
  const plat::app::Rect logic = frame_->GetLogicRect();
  const plat::win::Point point{logic.left + window->GetLeft() + element->GetX() + element->GetWidth() / 2,
                               logic.top + window->GetTop() + element->GetY() + element->GetHeight() / 2};
  plat::win::InjectMouseMove(frame_->Handle(), point);
  plat::win::InjectMouseButton(frame_->Handle(), point, plat::win::vk::kLButton, true);
  Pump();
  plat::win::InjectMouseButton(frame_->Handle(), point, plat::win::vk::kLButton, false);
  Pump();
}

// Returns placeholder strings instead of failing, so it can sit inside assertion messages.
std::string LoginTest::ElementText(u32 id) const {
  const L001_Login* login = Login();
  if (login == nullptr) return "(no login)";
  const Dwarf_T* element = const_cast<L001_Login*>(login)->GetInterface().Get_Deco(id);
  return element != nullptr ? element->GetText() : "(no element)";
}

// Gives false when the login module is not running, the window is unknown, or the window is off.
bool LoginTest::WindowOn(u32 id) const {
  const L001_Login* login = Login();
  if (login == nullptr) return false;
  const Dwarf_W* window = const_cast<L001_Login*>(login)->GetInterface().Get_Wnd(id);
  return window != nullptr && window->IsActive();
}

std::string LoginTest::SysMsg(unsigned number) const { return SvrEnv::GetInst()->GetSysMsg(number); }

// Renders a fresh frame without pumping messages first.
std::vector<u32> LoginTest::Snapshot(const std::string& name) {
  frame_->Update(0.0f, nullptr);
  frame_->Render(0.0f);
  return SaveShownPicture(name);
}

// Gives an empty vector when there is no device or the read-back fails; the stored size then stays
// as before. Only the PNG copy has its alpha forced to 0xFF, so the returned pixels keep their own
// top byte.
std::vector<u32> LoginTest::SaveShownPicture(const std::string& name) {
  std::vector<u32> picture;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  EXPECT_NE(device, nullptr);
  if (device == nullptr || !device->ReadBackBuffer(&picture)) return picture;
  snapshotWidth_ = static_cast<int>(device->BackBufferWidth());
  snapshotHeight_ = static_cast<int>(device->BackBufferHeight());
  std::vector<u32> opaque = picture;
  for (u32& p : opaque) p |= 0xFF000000;
  std::filesystem::create_directories(QUORL_SNAPSHOT_DIR);
  EXPECT_TRUE(WritePng(std::string(QUORL_SNAPSHOT_DIR) + "/" + name + ".png", snapshotWidth_, snapshotHeight_,
                       opaque));
  return picture;
}

// Indexes row-major as y * width + x, using the width of the last saved picture. x is not checked
// against that width, so x == width reads the first pixel of the next row. A masked pixel never
// has a top byte, so 0xDEADBEEF, returned for an index past the end, cannot be mistaken for a real
// colour.
u32 LoginTest::PixelAt(const std::vector<u32>& frame, int x, int y) const {
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(snapshotWidth_) + static_cast<size_t>(x);
  return at < frame.size() ? frame[at] & 0xFFFFFF : 0xDEADBEEF;
}
