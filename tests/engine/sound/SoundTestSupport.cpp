/*
 * Test support for the sound suites: a fixture that starts the engine and a set of file, timing
 * and mixer helpers. A test writes its files between SetUp and Start. Start runs Kernel::Init and
 * then records how many lines the error and log files already hold. NewErrors, NewLogLines and
 * NewLines return only the lines written after that mark, or after a later MarkErrors. TearDown
 * shuts the kernel down before the test directory goes. WaitFor polls a condition, and
 * PlayingChannelVolumes reads SDL_mixer's channels directly.
 */
#include "SoundTestSupport.h"

#include <SDL_mixer.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "EtxFormat.h"
#include "Kernel.h"

// The directory holds a table of one effect, "SE_TEST"; tests that need
// another write theirs before Start.
void SoundTest::SetUp() { KernelTestDir::SetUp(); }

void SoundTest::TearDown() {
  // Uninit runs while the test directory still exists, since shutting down writes to the log in it
  // (the SvrMedia destroy test reads that line).
  Kernel::Uninit();
  KernelTestDir::TearDown();
}

void SoundTest::Start() {
  // A failing ASSERT here returns from Start only, so the calling test goes on unless it checks
  // HasFatalFailure.
  ASSERT_TRUE(Kernel::Init(nullptr));
  // Lines written while the kernel starts are counted into the marks, so they never show up as
  // new.
  MarkErrors();
}

namespace {
std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, size_t mark) {
  if (mark >= lines.size()) return {};
  return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end());
}
}  // namespace

std::vector<std::string> SoundTest::NewErrors() const { return LinesFrom(ErrLines(), error_mark_); }

std::vector<std::string> SoundTest::NewLogLines() const { return LinesFrom(LogLines(), log_mark_); }

std::vector<std::string> SoundTest::NewLines() const {
  // Error lines come first and log lines after them; the two are not interleaved by time.
  std::vector<std::string> lines = NewErrors();
  const std::vector<std::string> log = NewLogLines();
  lines.insert(lines.end(), log.begin(), log.end());
  return lines;
}

void WriteBytes(const std::string& path, const wavewrite::Bytes& bytes) {
  const std::filesystem::path p(path);
  // A nested path such as "Rc/Sound/e0.wav" gets its folders made; a bare file name has no parent
  // to create.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  // The stream is a temporary, so it is flushed and closed when the statement ends, before any
  // reader opens the file.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteEtx(const std::string& path, const std::string& text) {
  std::string crlf;
  // Every line feed gets a carriage return put before it, so "a\nb" becomes "a\r\nb".
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  std::vector<u8> file;
  // A failed build returns from WriteEtx only, so no file is written.
  ASSERT_TRUE(Tolm::etx::BuildFile(crlf.data(), crlf.size(), 0x5A, Tolm::etx::Form::kAdditive, &file));
  WriteBytes(path, file);
}

void WriteUserSwitches(bool bgm, bool sound) {
  // The options file alone does not switch anything: the scrambled config and the locale message
  // file are written with it.
  WriteEtx("Varnoth.cfg", "[System]\nDebug = 1\nLang = 0\n");
  WriteEtx("Rc/Locale/SysMsg0.ini", "[SysMsg]\nMsg0 = none\n");
  // UserOption.ini is plain text, not scrambled, and the switches are written as 1 or 0.
  std::ofstream("UserOption.ini") << "[Option]\nLang=0\nBGM=" << (bgm ? 1 : 0) << "\nSound=" << (sound ? 1 : 0)
                                  << "\nFog=1\n";
}

long long NowMs() {
  // A steady clock keeps deadlines unaffected by changes to the wall clock.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool WaitFor(const std::function<bool()>& condition, int timeout_ms) {
  const long long end = NowMs() + timeout_ms;
  while (!condition()) {
    // After the deadline the condition is checked once more, so a change made during the last 5 ms
    // sleep still counts. Each poll runs the condition again, including any side effects it has.
    if (NowMs() > end) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::vector<int> PlayingChannelVolumes() {
  std::vector<int> volumes;
  // The output opens with the first sound: before it, no channel plays.
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Mix_QuerySpec returns 0 while the audio device is closed, so a test that has played nothing
  // gets an empty list.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) return volumes;
  // Passing -1 only asks for the channel count; it does not reallocate channels.
  const int count = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < count; ++channel) {
    // A volume of -1 reads the channel's volume without changing it.
    if (Mix_Playing(channel) != 0) volumes.push_back(Mix_Volume(channel, -1));
  }
  return volumes;
}
