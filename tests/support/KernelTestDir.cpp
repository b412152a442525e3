#include "KernelTestDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "Kernel.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "default_model.h"
#include "default_sound_table.h"
#include "default_texture.h"
#include "default_ui_descs.h"
#include "platform/gfx/driver.h"
#include "platform/sys/clock.h"
#include "platform/sys/debug.h"
#include "platform/sys/message_box.h"
#include "platform/sys/path.h"
#include "platform/sys/random.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "platform/win/queue.h"

namespace {

// Puts an engine object that lives for the whole process back into the state
// it has when the program starts.
template <class T>
void Renew(T* object) {
  object->~T();
  new (object) T();
}

}  // namespace

void KernelTestDir::SetUp() {
  // The configuration keeps its settings and the terrain its grid when the
  // kernel stops (a restart runs on them); each test starts from what the
  // program starts with instead.
  Renew(SvrEnv::GetInst());
  SvrEnv::GetInst()->m_strFontDesc = kDefaultFontDesc;
  SvrEnv::GetInst()->m_strCursorDesc = kDefaultCursorDesc;
  Renew(SvrLand::GetInst());
  // The engine's device records instead of drawing unless a test asks for GL.
  plat::gfx::SetDefaultBackend(plat::gfx::Backend::kRecording);
  // Every test draws the same random numbers, whatever ran before it.
  plat::sys::SeedRandom(1);
  temp_ = std::make_unique<ScopedTempDir>();
  dir_ = plat::sys::WorkingDirectory();  // the real path, as the kernel records it
  WriteDefaultTexture(dir_);
  WriteDefaultModel(dir_);
  WriteDefaultSoundTable(dir_);
  WriteDefaultUiDescs(dir_);
}

void KernelTestDir::TearDown() {
  Kernel::Uninit();
  // Keys a test left held and a quit the engine posted are not the next test's.
  plat::win::ClearKeyboardState();
  DrainQuit();
  plat::sys::SetMessageBoxHook(nullptr);
  plat::sys::SetDebugOutputHook(nullptr);
  plat::sys::SetMessageBoxFallbackSink(nullptr);
  plat::sys::UseRealClock();
  plat::gfx::SetDefaultBackend(plat::gfx::Backend::kDefault);
  temp_.reset();
}

std::string KernelTestDir::MakeDeepDirectory(size_t length) {
  const std::string component(100, 'd');
  std::string path = plat::sys::WorkingDirectory();
  while (path.size() <= length) {
    path += "/" + component;
    if (::mkdir(path.c_str(), 0755) != 0) return std::string();
  }
  return path;
}

bool PathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::vector<std::string> LogTexts(const std::string& path) {
  std::string content = ReadFile(path);
  std::vector<std::string> texts;
  size_t begin = 0;
  for (size_t end; (end = content.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
    std::string line = content.substr(begin, end - begin);
    size_t stamp_end = line.find("]:");
    texts.push_back(stamp_end == std::string::npos ? line : line.substr(stamp_end + 2));
  }
  if (begin < content.size()) texts.push_back("<unterminated>" + content.substr(begin));
  return texts;
}

bool DrainQuit() {
  bool quit = false;
  plat::win::Message message;
  while (plat::win::PeekMessage(&message, true)) {
    if (message.id == plat::win::msg::kQuit) quit = true;
  }
  return quit;
}
