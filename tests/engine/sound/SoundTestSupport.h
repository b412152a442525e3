#pragma once
// The engine started in a fresh directory on the dummy audio driver, with
// a sound effect table and waves written in code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KernelTestDir.h"
#include "WaveWriters.h"

class SoundTest : public KernelTestDir {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Kernel::Init without a window.
  void Start();
  std::vector<std::string> ErrLines() const { return LogTexts(PathOf("Varnoth.err")); }
  std::vector<std::string> LogLines() const { return LogTexts(PathOf("Varnoth.log")); }
  // Lines of the error file, and of both files, written since the last
  // MarkErrors (or Start).
  std::vector<std::string> NewErrors() const;
  std::vector<std::string> NewLogLines() const;
  std::vector<std::string> NewLines() const;
  void MarkErrors() {
    error_mark_ = ErrLines().size();
    log_mark_ = LogLines().size();
  }

  size_t error_mark_ = 0;
  size_t log_mark_ = 0;
};

// Writes bytes to a path relative to the working directory, making its folders.
void WriteBytes(const std::string& path, const wavewrite::Bytes& bytes);
// Writes text as the engine's scrambled text file (lone line feeds become CR LF).
void WriteEtx(const std::string& path, const std::string& text);
// "./UserOption.ini" and a scrambled "/Varnoth.cfg" (which makes the engine read the options).
void WriteUserSwitches(bool bgm, bool sound);

// Polls until the condition holds or the time is up; answers the condition.
bool WaitFor(const std::function<bool()>& condition, int timeout_ms);
// Milliseconds of a monotonic clock.
long long NowMs();
// Volumes (0 to 128) of the mixer channels that are playing.
std::vector<int> PlayingChannelVolumes();
