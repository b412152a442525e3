#pragma once
// A temporary installation of the game for one test: the demo data set of
// build/dist, a configuration with the test's own settings, the test
// plug-ins under the names the program loads; entered as the working
// directory. Runs the real program in it, or a frame inside the test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scoped_temp_dir.h"

// "Section/Key" to value; keys not named keep the demo configuration's value.
using ConfigOverrides = std::map<std::string, std::string>;

struct ProgramRun {
  int exitCode = -1000;  // -1000: did not end in time
  std::string log;       // Varnoth.log
  std::string errors;    // Varnoth.err
  std::string output;    // standard error
};

class GameShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes Varnoth.cfg from the demo configuration with these settings.
  void WriteConfig(const ConfigOverrides& overrides);
  // Copies a test plug-in (TestPlugin, NoEntryPlugin, RefusingPlugin) into
  // the installation under `fileName`.
  void InstallPlugin(const std::string& plugin, const std::string& fileName);
  std::string PluginPath(const std::string& plugin) const;
  // A folder inside the installation whose path is longer than the engine
  // keeps for its base folder: Kernel::Init refuses to start there.
  std::string TooDeepFolder() const;
  // Quorl.dat with these arguments, ended after `frames` frames.
  ProgramRun RunProgram(const std::vector<std::string>& args, int frames = 5);

  std::string dir_;

 private:
  std::unique_ptr<ScopedTempDir> temp_;
};

// Takes and dispatches every waiting message as the program's loop does;
// true when a quit request was among them.
bool PumpMessages();
// The lines of a log text without their time stamps.
std::vector<std::string> LogLines(const std::string& log);
bool HasLine(const std::string& log, const std::string& line);
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);
