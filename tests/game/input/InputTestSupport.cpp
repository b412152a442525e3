/*
 * Support for the play input tests. SetUp brings up the window, the kernel, the description tables
 * and a server on the local address that the client connects to, and TearDown releases all of
 * these. EnterWorld builds a fresh L003_Map over the loaded tables and places the player's own
 * character; Frames then advances it by update, render and message pump. Mouse and key input is
 * injected as window messages and pumped, so the play logic receives it as it would in the running
 * program. Requests the client sent are read back from the bytes the server received, cut into
 * frames by FramesOf.
 */
#include "InputTestSupport.h"

#include <filesystem>

#include "Console.h"
#include "DemoLevels.h"
#include "Kernel.h"
#include "LoadingScr.h"
#include "MainFrame.h"
#include "PlayTestSupport.h"
#include "SvrD3D.h"
#include "SvrEnv.h"
#include "GeoLine3D.h"
#include "SvrLand.h"
#include "SvrPLine.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "platform/gfx/driver.h"
#include "platform/sys/clock.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "platform/win/messages.h"
#include "platform/win/queue.h"
#include "platform/app/window.h"

namespace {

// Takes and dispatches every waiting message as the program's loop does.
void Pump() {
  plat::win::Message message;
  while (plat::win::PeekMessage(&message, true)) {
    // A quit message is passed over rather than dispatched, so the loop keeps draining until no
    // message waits.
    if (message.id == plat::win::msg::kQuit) continue;
    if (!plat::app::PreTranslate(message)) plat::win::Dispatch(message);
  }
}

}  // namespace

// Each frame starts with 0xF1, carries its whole length little-endian in bytes 1–2 and its id
// little-endian in bytes 3–4. For example, F1 08 00 0B 02 gives a length of 8 and id 0x020B, and
// the next frame starts 8 bytes on. Reading stops at a byte other than 0xF1, at a length under 6,
// or at a frame running past the end; a partial tail is left out.
std::vector<SentFrame> FramesOf(const peers::Bytes& stream) {
  std::vector<SentFrame> frames;
  size_t at = 0;
  while (at + 5 <= stream.size() && stream[at] == 0xF1) {
    const size_t length = static_cast<size_t>(stream[at + 1]) | (static_cast<size_t>(stream[at + 2]) << 8);
    if (length < 6 || at + length > stream.size()) break;
    SentFrame frame;
    frame.id = static_cast<std::uint16_t>(stream[at + 3] | (stream[at + 4] << 8));
    frame.bytes.assign(stream.begin() + static_cast<std::ptrdiff_t>(at),
                       stream.begin() + static_cast<std::ptrdiff_t>(at + length));
    frames.push_back(frame);
    at += length;
  }
  return frames;
}

bool ConsoleShows(L003_Map& play, const std::string& text, std::uint32_t colour) {
  for (const Console::Line& line : play.GetChatBox().GetConsole().GetLines()) {
    // The console stores lines with a leading '>', and the colour must match exactly.
    if (line.text == ">" + text && line.colour == colour) return true;
  }
  return false;
}

void PlayInputTest::SetUp() {
  KernelTestDir::SetUp();
  // Configuration files are copied into the working directory before the kernel starts,
  // overwriting any copies left from earlier tests.
  for (const char* file : {"Varnoth.cfg", "UserOption.ini"}) {
    std::filesystem::copy_file(std::filesystem::path(OSTRAVEL_DIST_DIR) / file, file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  CopyDemoData({"Rc/Font", "Rc/DynamicEffect.ini", "Rc/PC.td", "Rc/Item", "Rc/Interface", "Rc/Locale", "Rc/Land", "Rc/World", "Rc/Sfx", "Rc/Weather.ini", "Rc/BGM", "Rc/PC.cd",
                "Rc/NPC.cd", "Rc/Ch", "Rc/Mdl", "Rc/Tex"});
  std::filesystem::create_directories("Logics/L003_Map");
  plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
  ASSERT_TRUE(frame_.Create("Ostravel", MainFrame::kWidth, MainFrame::kHeight, true));
  ASSERT_TRUE(Kernel::Init(&frame_));
  SvrEnv::GetInst()->m_bDebug = false;
  pcDesc_ = std::make_unique<PsrCd>();
  npcDesc_ = std::make_unique<PsrCd>();
  chDesc_ = std::make_unique<PsrIni>();
  dynEff_ = std::make_unique<PsrIni>();
  ASSERT_TRUE(pcDesc_->Load("/Rc/PC.cd"));
  ASSERT_TRUE(npcDesc_->Load("/Rc/NPC.cd"));
  ASSERT_TRUE(chDesc_->Load("/Rc/Locale/ChDesc0.ini"));
  ASSERT_TRUE(dynEff_->Load("/Rc/DynamicEffect.ini"));
  // The script and level are saved so TearDown can restore them after this test overrides them.
  script_ = SvrEnv::GetInst()->m_strRunScript;
  initLevel_ = SvrEnv::GetInst()->m_nInitLevel;
  // The level comes from the map the server names; no start script runs.
  SvrEnv::GetInst()->m_nInitLevel = -1;
  SvrEnv::GetInst()->m_strRunScript = "None";
  ASSERT_TRUE(server_.Start());
  // InitDll and Connect report success as 1.
  ASSERT_EQ(InitDll(), 1);
  ASSERT_EQ(Connect(nullptr, "127.0.0.1", server_.port()), 1);
}

void PlayInputTest::TearDown() {
  // The play object holds raw pointers to the tables below, so it goes first.
  play_.reset();
  items_.reset();
  magic_.reset();
  magicDesc_.reset();
  pcDesc_.reset();
  npcDesc_.reset();
  chDesc_.reset();
  dynEff_.reset();
  SendClose();
  // Waits for the server to end after the close, bounded by 3000.
  server_.WaitUntilEnded(3000);
  ChangePointer(nullptr);
  SvrEnv::GetInst()->m_strRunScript = script_;
  SvrEnv::GetInst()->m_nInitLevel = initLevel_;
  LoadingScr::GetInst()->Destroy();
  Kernel::Uninit();
  frame_.Destroy();
  plat::win::ClearKeyboardState();
  // Leftover quit messages are drained so they do not reach the next test.
  DrainQuit();
  KernelTestDir::TearDown();
}

void PlayInputTest::EnterWorld(std::uint32_t ownId) {
  play_ = std::make_unique<L003_Map>();
  // Items and magic are optional and are attached only if LoadItems or LoadMagic ran before
  // EnterWorld.
  if (items_ != nullptr) play_->SetItemDic(items_.get());
  if (magic_ != nullptr) {
    play_->SetMagicDesc(magicDesc_.get());
    play_->SetMagicDic(magic_.get());
  }
  play_->SetPsrCd(0, pcDesc_.get());
  play_->SetPsrCd(1, npcDesc_.get());
  play_->SetChDesc(chDesc_.get());
  play_->SetDynEffIni(dynEff_.get());
  ASSERT_TRUE(CreatePlay(*play_, frame_));
  const Vec3D at = StartPos();
  play_->OnProtocolCharacterShapeData(ownId, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      demo_levels::kVillageMap, at.x, at.y, at.z, "Mirelle");
  // The shape data must have created the own character before it can enter.
  ASSERT_NE(Own(), nullptr);
  play_->OnProtocolMainInterfaceEnter(ownId, at.x, at.y, at.z);
  Frames(3, 0.05f);
}

void PlayInputTest::LoadItems() {
  items_ = std::make_unique<ItemDic>();
  std::string table = "/Rc/Locale/ItemDesc0.ini";
  ASSERT_TRUE(items_->Create(table.data()));
}

void PlayInputTest::LoadMagic() {
  magicDesc_ = std::make_unique<PsrIni>();
  magic_ = std::make_unique<MagicDic>();
  ASSERT_TRUE(magicDesc_->Load("/Rc/Locale/MagicDesc0.ini"));
  ASSERT_TRUE(magic_->Load(magicDesc_.get()));
}

void PlayInputTest::AddOtherPlayer(std::uint32_t id, float x, float z, const char* name) {
  // Others stand at the own character's height; 8.0f is used when there is none yet.
  const float y = Own() != nullptr ? Own()->GetPos().y : 8.0f;
  play_->OnProtocolMainInterfaceUserShape(0, id, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                          0, 0, x, y, z, 0, name);
}

void PlayInputTest::AddNpc(std::uint32_t id, float x, float z) { play_->OnProtocolNPCAppear(id, 1, x, z, 100, 0); }

void PlayInputTest::Frames(int count, float elapsed) {
  for (int i = 0; i < count; ++i) {
    play_->Update(elapsed, nullptr);
    play_->Render(elapsed);
    Pump();
  }
}

plat::win::Point PlayInputTest::PixelOf(const Vec3D& world) const {
  const Vec3D screen = SvrPLine::GetInst()->WorldToScr(world);
  const plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  const plat::win::Rect client = play_->GetClientRect();
  // The engine projects to the back buffer, and clicks land in client pixels. For example, with a
  // 1024-wide buffer and a 512-wide client, a screen x of 301 gives 150.5 + 0.5, which truncates
  // to 151.
  const float sx = static_cast<float>(client.Width()) / static_cast<float>(device->BackBufferWidth());
  const float sy = static_cast<float>(client.Height()) / static_cast<float>(device->BackBufferHeight());
  return plat::win::Point{static_cast<int>(screen.x * sx + 0.5f), static_cast<int>(screen.y * sy + 0.5f)};
}

bool PlayInputTest::PixelOnCharacter(PlayerList& list, EntChar* character, plat::win::Point* out) const {
  // Tries heights of 1 to 29 units above the feet and takes the first pixel whose pick line picks
  // this very character. If none does, false is returned and out is left untouched.
  for (float up = 1.0f; up < 30.0f; up += 1.0f) {
    const plat::win::Point p = PixelOf(character->GetPos() + Vec3D(0.0f, up, 0.0f));
    GeoLine3D line;
    SvrPLine::GetInst()->ScrToPickLine(&line, static_cast<float>(p.x), static_cast<float>(p.y));
    if (list.Pick(&line) == character) {
      *out = p;
      return true;
    }
  }
  return false;
}

plat::win::Point PlayInputTest::Beside(int dx, int dy) const {
  const plat::win::Point at = PixelOf(Own()->GetPos());
  return plat::win::Point{at.x + dx, at.y + dy};
}

bool PlayInputTest::GroundUnder(plat::win::Point pixel, Vec3D* ground) const {
  GeoLine3D line;
  SvrPLine::GetInst()->ScrToPickLine(&line, static_cast<float>(pixel.x), static_cast<float>(pixel.y));
  int cell = -1;
  // Get_Crush reports a hit as nonzero; the cell is not used.
  return SvrLand::GetInst()->Get_Crush(&line, ground, &cell) != 0;
}

void PlayInputTest::MoveMouse(plat::win::Point point) {
  plat::win::InjectMouseMove(frame_.Handle(), point);
  Pump();
}

void PlayInputTest::Click(plat::win::Point point, int button, bool ctrl) {
  // Control goes down before the button and comes up after it, with a pump between each step, so
  // the click is handled with Control held.
  if (ctrl) plat::win::InjectKey(plat::win::vk::kControl, true);
  Pump();
  plat::win::InjectMouseButton(frame_.Handle(), point, button, true);
  plat::win::InjectMouseButton(frame_.Handle(), point, button, false);
  Pump();
  if (ctrl) plat::win::InjectKey(plat::win::vk::kControl, false);
  Pump();
}

void PlayInputTest::HoldLeft(plat::win::Point point, int frames) {
  plat::win::InjectMouseButton(frame_.Handle(), point, plat::win::vk::kLButton, true);
  Pump();
  // Frames run between the press and the release, so the play logic sees the button held over
  // them.
  Frames(frames, 0.02f);
  plat::win::InjectMouseButton(frame_.Handle(), point, plat::win::vk::kLButton, false);
  Pump();
}

void PlayInputTest::ClickGround(plat::win::Point point, bool ctrl) {
  // The flag is cleared before the click, so state left from earlier input does not carry into it.
  Own()->SetOverStopObject(false);
  Click(point, plat::win::vk::kLButton, ctrl);
}

void PlayInputTest::Key(int vk) {
  // Focus is given to the play object first so the key reaches it.
  play_->SetFocus();
  plat::win::InjectKey(vk, true);
  Pump();
  plat::win::InjectKey(vk, false);
  Pump();
}

std::vector<SentFrame> PlayInputTest::Sent() {
  // Requests written just now may still be on their way.
  plat::sys::Sleep(50);
  return FramesOf(server_.received());
}

std::vector<SentFrame> PlayInputTest::SentOf(std::uint16_t id) {
  std::vector<SentFrame> matching;
  // Frames are moved out of the temporary list from Sent, keeping only those with the given id.
  for (SentFrame& frame : Sent()) {
    if (frame.id == id) matching.push_back(std::move(frame));
  }
  return matching;
}

bool PlayInputTest::WaitForRequest(std::uint16_t id, size_t already) {
  // Each try sleeps 50 inside Sent, so 60 tries give the request about three seconds. already is
  // the count seen before the action, so true means a new one arrived.
  for (int i = 0; i < 60; ++i) {
    if (SentOf(id).size() > already) return true;
  }
  return false;
}
