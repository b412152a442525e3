/*
 * Builds a fresh game installation in the working directory of each test and provides the helpers
 * that the engine and frame tests share. SetUp copies the demo data and creates the Logics
 * folders, then writes Varnoth.cfg through WriteConfig, which passes the demo configuration
 * through ApplyOverrides and the etx file builder. TearDown drains messages, clears the
 * message-box hook and graphics backend, and only then deletes the directory. RunProgram runs the
 * built program through a shell in that directory and collects its exit code and files;
 * PumpMessages, LogLines, HasLine and WritePng serve the window and log checks.
 */
#include "GameShellFixture.h"

#include <png.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EtxFormat.h"
#include "file_text.h"
#include "platform/app/window.h"
#include "platform/gfx/driver.h"
#include "platform/sys/message_box.h"
#include "platform/sys/path.h"
#include "platform/sys/process.h"
#include "platform/win/messages.h"
#include "platform/win/queue.h"

namespace fs = std::filesystem;

namespace {

// "[Section]" lines and "Key = value" lines, with the overrides applied.
std::string ApplyOverrides(const std::string& text, const ConfigOverrides& overrides) {
  // Tracks the section from the last "[...]" line. Keys lose trailing spaces but not leading ones.
  // Under [System], the override {"System/Debug", "1"} turns "Debug  = 0" into "Debug = 1". Lines
  // without '=' pass through unchanged, and every output line ends in \r\n.
  std::istringstream in(text);
  std::ostringstream out;
  std::string section;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      // When there is no ']', find gives npos and the length npos - 1 runs to the end, so the rest
      // of the line becomes the section.
      section = line.substr(1, line.find(']') - 1);
    } else if (const auto equals = line.find('='); equals != std::string::npos) {
      std::string key = line.substr(0, equals);
      while (!key.empty() && key.back() == ' ') key.pop_back();
      const auto it = overrides.find(section + "/" + key);
      if (it != overrides.end()) line = key + " = " + it->second;
    }
    out << line << "\r\n";
  }
  return out.str();
}

}  // namespace

void GameShellTest::SetUp() {
  // The temporary directory is created first, so dir_ names the installation once it is the
  // working directory.
  temp_ = std::make_unique<ScopedTempDir>();
  dir_ = plat::sys::WorkingDirectory();
  // Copies the Rc tree and UserOption.ini recursively from the dist folder.
  for (const char* data : {"Rc", "UserOption.ini"}) {
    fs::copy(fs::path(QUORL_DIST_DIR) / data, fs::path(dir_) / data, fs::copy_options::recursive);
  }
  fs::create_directories(fs::path(dir_) / "Logics");
  for (const char* logic :
       {"L000_Default", "L001_Login", "L003_Map", "L004_Misc", "L005_ForTarvex", "L008_Texture", "T000_Vosk"}) {
    fs::create_directories(fs::path(dir_) / "Logics" / logic);
  }
  // No overrides, so the demo configuration is written unchanged.
  WriteConfig({});
}

void GameShellTest::TearDown() {
  // Queued messages are handled while the message-box hook is still set, before it is cleared.
  PumpMessages();
  plat::sys::SetMessageBoxHook(nullptr);
  plat::gfx::SetDefaultBackend(plat::gfx::Backend::kDefault);
  // The installation is removed last, after nothing still needs its files.
  temp_.reset();
}

void GameShellTest::WriteConfig(const ConfigOverrides& overrides) {
  const std::string text = ApplyOverrides(ReadFileText(QUORL_SOURCE_DIR "/data/Varnoth.cfg.txt"), overrides);
  std::vector<u8> bytes;
  ASSERT_TRUE(Tolm::etx::BuildFile(text.data(), text.size(), 0x11, Tolm::etx::Form::kAdditive, &bytes));
  WriteFileText(dir_ + "/Varnoth.cfg", std::string(bytes.begin(), bytes.end()));
}

std::string GameShellTest::TooDeepFolder() const {
  // Appends 101-character segments until the path is longer than 600 characters: a 40-character
  // dir_ gets six segments, reaching 646.
  std::string deep = dir_;
  while (deep.size() <= 600) deep += "/" + std::string(100, 'd');
  fs::create_directories(deep);
  return deep;
}

std::string GameShellTest::PluginPath(const std::string& plugin) const {
  // Builds lib<plugin>.so in the plug-in build folder.
  return std::string(QUORL_PLUGIN_DIR) + "/lib" + plugin + ".so";
}

void GameShellTest::InstallPlugin(const std::string& plugin, const std::string& fileName) {
  // overwrite_existing lets a test install under a file name that is already present.
  fs::copy_file(PluginPath(plugin), fs::path(dir_) / fileName, fs::copy_options::overwrite_existing);
}

ProgramRun GameShellTest::RunProgram(const std::vector<std::string>& args, int frames) {
  ProgramRun run;
  std::vector<std::string> argv{QUORL_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  ::setenv("QUORL_FRAMES", std::to_string(frames).c_str(), 1);
  std::string error;
  // Standard error goes to a file the test reads afterwards.
  const std::string errPath = dir_ + "/stderr.txt";
  // sh receives the program as $0 and the arguments as "$@". exec replaces the shell, so the exit
  // code is the program's own, and the relative stderr.txt lands in the working directory, dir_.
  std::vector<std::string> shell{"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>stderr.txt"};
  shell.insert(shell.end(), argv.begin(), argv.end());
  // QUORL_FRAMES is set just before the start so the child inherits it, and it is unset right
  // after so later runs do not.
  auto process = plat::sys::Process::Start(shell, &error);
  ::unsetenv("QUORL_FRAMES");
  if (process == nullptr) {
    ADD_FAILURE() << "cannot start " << QUORL_PROGRAM << ": " << error;
    return run;
  }
  // When Wait fails, the process is terminated and run keeps exitCode -1000 and empty texts.
  if (!process->Wait(60000)) {
    process->Terminate(1);
    ADD_FAILURE() << "the program did not end";
    return run;
  }
  run.exitCode = static_cast<int>(process->ExitCode());
  // Each file is read only if the run created it; otherwise its field stays empty.
  if (fs::exists(dir_ + "/Varnoth.log")) run.log = ReadFileText(dir_ + "/Varnoth.log");
  if (fs::exists(dir_ + "/Varnoth.err")) run.errors = ReadFileText(dir_ + "/Varnoth.err");
  if (fs::exists(errPath)) run.output = ReadFileText(errPath);
  return run;
}

bool PumpMessages() {
  bool quit = false;
  plat::win::Message message;
  while (plat::win::PeekMessage(&message, true)) {
    // A quit is recorded but not dispatched, and the loop goes on so the remaining messages are
    // still handled.
    if (message.id == plat::win::msg::kQuit) {
      quit = true;
      continue;
    }
    // PreTranslate sees each message first; it is dispatched only when PreTranslate does not take
    // it.
    if (!plat::app::PreTranslate(message)) plat::win::Dispatch(message);
  }
  return quit;
}

std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Everything up to and including the first "]:" is dropped: "[t]:dll loading failure" becomes
    // "dll loading failure". Lines without "]:" are kept whole.
    const auto stamp = line.find("]:");
    lines.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
  }
  return lines;
}

// Matches whole lines only, after time stamps are removed; a line that merely contains the text
// does not count.
bool HasLine(const std::string& log, const std::string& line) {
  for (const std::string& text : LogLines(log)) {
    if (text == line) return true;
  }
  return false;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  // A row stride of 0 lets libpng work out rows from the width; no colour map is passed.
  return png_image_write_to_file(&image, path.c_str(), 0, argb.data(), 0, nullptr) != 0;
}
