// The configuration server: defaults without a file, every key with one,
// user options, system messages, reloading, and what the kernel takes from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "Kernel.h"
#include "kernel/ServerTable.h"
#include "SvrEnv.h"
#include "default_model.h"
#include "default_ui_descs.h"

namespace {

// The first line each run writes to the error log, before any real message; the tests compare
// against it.
const std::string kStartPoint = "     *** Start Point ***     ";

// Builds a [SysMsg] section with one line per pair, in the order given, each written as
// Msg<number> = "text" and ended by CR LF.
std::string Messages(const std::vector<std::pair<int, std::string>>& messages) {
  std::string text = "[SysMsg]\r\n";
  for (const auto& [number, message] : messages) {
    text += "Msg" + std::to_string(number) + " = \"" + message + "\"\r\n";
  }
  return text;
}

class SvrEnvTest : public KernelTestDir {
 protected:
  // Kernel::Init with a null argument starts the servers, the configuration server among them, in
  // the fixture's directory.
  void Start() { ASSERT_TRUE(Kernel::Init(nullptr)); }
  SvrEnv& Env() { return *SvrEnv::GetInst(); }
  // Both log files are read from the test directory as lists of lines.
  std::vector<std::string> ErrLines() const { return LogTexts(PathOf("Varnoth.err")); }
  std::vector<std::string> LogLines() const { return LogTexts(PathOf("Varnoth.log")); }
};

TEST_F(SvrEnvTest, WithoutAConfigurationEverySettingKeepsItsDefault) {
  WritePlain("UserOption.ini", "[Option]\r\nLang=2\r\nBGM=0\r\n");  // not read without the configuration
  Start();
  SvrEnv& env = Env();
  // The configuration server is found under server number 2, and it is the same instance GetInst
  // returns.
  EXPECT_EQ(Kernel::FindSvr(2u), &env);
  EXPECT_TRUE(env.m_bDebug);
  EXPECT_FALSE(env.m_bSysDiag);
  EXPECT_EQ(env.m_nLang, 0);
  // The program names no font description; the test folder's default does.
  EXPECT_EQ(SvrEnv().m_strFontDesc, "");
  EXPECT_EQ(env.m_strFontDesc, kDefaultFontDesc);
  EXPECT_EQ(env.m_strRunScript, "None");
  EXPECT_TRUE(env.m_bLocal);
  EXPECT_EQ(env.m_strSvrIP, "127.0.0.1");
  EXPECT_EQ(env.m_nSvrPort, 65535);
  EXPECT_EQ(env.m_nWaitForConnect, 8000);
  EXPECT_EQ(env.m_nScrWidth, 800);
  EXPECT_EQ(env.m_nScrHeight, 600);
  EXPECT_EQ(env.m_nScrBpp, 16);
  EXPECT_FLOAT_EQ(env.m_fFar, 1000.0f);
  EXPECT_FLOAT_EQ(env.m_fNear, 0.1f);
  EXPECT_FLOAT_EQ(env.m_fZFrom, -100.0f);
  EXPECT_FLOAT_EQ(env.m_fZoomOffset, 0.02f);
  // Without a configuration the model version stays 0.
  EXPECT_EQ(env.m_byMdlVersion, 0);
  EXPECT_FLOAT_EQ(env.m_fBtlAprchCheck, 1000.0f);
  EXPECT_EQ(env.m_nClipGap, 500);
  EXPECT_FLOAT_EQ(env.m_fBldAniSpeed, 30.0f);
  EXPECT_EQ(env.m_nScrollLineLimit, 8);
  EXPECT_TRUE(env.m_bBGM);
  EXPECT_TRUE(env.m_bSound);
  EXPECT_TRUE(env.m_bFog);
  EXPECT_TRUE(env.m_SysMsg.empty());
  EXPECT_EQ(env.GetSysMsg(0), "");

  // Without Varnoth.cfg two warnings follow the start point, the loading warning and then the ini
  // parser's. Neither is fatal, as DrainQuit shows.
  EXPECT_EQ(ErrLines(), (std::vector<std::string>{kStartPoint, "loading failure : /Varnoth.cfg",
                                                  "ini load failure : /Varnoth.cfg"}));
  // Index 1 of the log holds the line saying the server was created.
  EXPECT_EQ(LogLines().at(1), "[SvrEnv] created.");
  EXPECT_FALSE(DrainQuit());
}

TEST_F(SvrEnvTest, ReadsEveryKeyUnderItsOwnSpelling) {
  // Every key is given a value different from its default, so each assertion below proves that key
  // was read. The section is spelled Opeator because that is the name the loader looks up.
  WriteEtx("Varnoth.cfg",
           "[System]\r\nDebug = 0\r\nSysDiag = 1\r\nAutoPatch = 1\r\nLang = 3\r\n"
           "FontDesc = /Rc/Font/F.ini\r\nCursorDesc = /Rc/Cursor/C.ini\r\n"
           "[Logic]\r\nStart = 4\r\nInitLevel = 5\r\nRunScript = Intro\r\n"
           "[Net]\r\nLocal = 0\r\nSelChar = 2\r\nBillingID = 77\r\nSvrIP = 10.1.2.3\r\nSvrPort = 11000\r\n"
           "WaitForConnect = 1500\r\n"
           "[SvrD3D]\r\nExclusiveMode = 1\r\nScrWidth = 1024\r\nScrHeight = 768\r\nScrBpp = 32\r\n"
           "[Camera]\r\nControl = 1\r\nFar = 900\r\nNear = 0.5\r\nwFOV = 50\r\nhFOV = 35\r\n"
           "XFrom = 1\r\nYFrom = 2\r\nZFrom = 3\r\nXAt = 4\r\nYAt = 5\r\nZAt = 6\r\n"
           "RotOffset = 1.5\r\nZoomOffset = 0.5\r\nViewAreaLimit = 200\r\n"
           "[Opeator]\r\nOpON = 1\r\n"
           "[RcMDL]\r\nVersion = 257\r\nShowBV = 1\r\n"
           "[EntChar]\r\nCamTrackPosY = 11\r\nRemoveListTime = 31\r\nStandToIdle = 3001\r\n"
           "IdleToStand = 10001\r\nAutoMoveCheck = 1001\r\nChatMsgCount = 151\r\nRevivalAfter = 5001\r\n"
           "BtlAprchCheck = 1002\r\n"
           "[QTree]\r\nClipGap = 250\r\n"
           "[EndBld]\r\nAniSpeed = 15\r\n"
           "[Console]\r\nScrollSpeed = 4\r\nScrollLineLimit = 12\r\nCmdStr = \"!/*\"\r\nLineGap = 18\r\n");
  // The font and cursor servers read the files named; a named file that is
  // missing would end the program.
  WriteEtx("Rc/Font/F.ini", "[MainInfo]\r\nCount = 0\r\n");
  WriteEtx("Rc/Cursor/C.ini", "[Cursor]\r\nNone = 0\r\n");
  // The configuration's Lang = 3 is not used, so the language stays 0 and messages come from
  // SysMsg0.ini. Without that file the program would end.
  WriteEtx("Rc/Locale/SysMsg0.ini", Messages({{0, "zero"}}));
  WriteDefaultModel(".", 1);  // models must carry the configured version, the default one too
  Start();
  SvrEnv& env = Env();

  EXPECT_FALSE(env.m_bDebug);
  EXPECT_TRUE(env.m_bSysDiag);
  EXPECT_TRUE(env.m_bAutoPatch);
  EXPECT_EQ(env.m_nLang, 0);  // the user option file decides, and there is none
  EXPECT_EQ(env.m_strFontDesc, "/Rc/Font/F.ini");
  EXPECT_EQ(env.m_strCursorDesc, "/Rc/Cursor/C.ini");
  EXPECT_EQ(env.m_nStart, 4);
  EXPECT_EQ(env.m_nInitLevel, 5);
  EXPECT_EQ(env.m_strRunScript, "Intro");
  EXPECT_FALSE(env.m_bLocal);
  EXPECT_EQ(env.m_nSelChar, 2);
  EXPECT_EQ(env.m_nBillingID, 77);
  EXPECT_EQ(env.m_strSvrIP, "10.1.2.3");
  EXPECT_EQ(env.m_nSvrPort, 11000);
  EXPECT_EQ(env.m_nWaitForConnect, 1500);
  EXPECT_TRUE(env.m_bExclusiveMode);
  EXPECT_EQ(env.m_nScrWidth, 1024);
  EXPECT_EQ(env.m_nScrHeight, 768);
  EXPECT_EQ(env.m_nScrBpp, 32);
  EXPECT_TRUE(env.m_bCameraControl);
  EXPECT_FLOAT_EQ(env.m_fFar, 900.0f);
  EXPECT_FLOAT_EQ(env.m_fNear, 0.5f);
  EXPECT_FLOAT_EQ(env.m_fwFOV, 50.0f);
  EXPECT_FLOAT_EQ(env.m_fhFOV, 35.0f);
  EXPECT_FLOAT_EQ(env.m_fXFrom, 1.0f);
  EXPECT_FLOAT_EQ(env.m_fYFrom, 2.0f);
  EXPECT_FLOAT_EQ(env.m_fZFrom, 3.0f);
  EXPECT_FLOAT_EQ(env.m_fXAt, 4.0f);
  EXPECT_FLOAT_EQ(env.m_fYAt, 5.0f);
  EXPECT_FLOAT_EQ(env.m_fZAt, 6.0f);
  EXPECT_FLOAT_EQ(env.m_fRotOffset, 1.5f);
  EXPECT_FLOAT_EQ(env.m_fZoomOffset, 0.5f);
  EXPECT_FLOAT_EQ(env.m_fViewAreaLimit, 200.0f);
  EXPECT_TRUE(env.m_bOpON);
  EXPECT_EQ(env.m_byMdlVersion, 1);  // 257: the low 8 bits
  EXPECT_TRUE(env.m_bShowBV);
  EXPECT_FLOAT_EQ(env.m_fCamTrackPosY, 11.0f);
  EXPECT_FLOAT_EQ(env.m_fRemoveListTime, 31.0f);
  EXPECT_FLOAT_EQ(env.m_fStandToIdle, 3001.0f);
  EXPECT_FLOAT_EQ(env.m_fIdleToStand, 10001.0f);
  EXPECT_FLOAT_EQ(env.m_fAutoMoveCheck, 1001.0f);
  EXPECT_FLOAT_EQ(env.m_fChatMsgCount, 151.0f);
  EXPECT_FLOAT_EQ(env.m_fRevivalAfter, 5001.0f);
  EXPECT_FLOAT_EQ(env.m_fBtlAprchCheck, 1002.0f);
  EXPECT_EQ(env.m_nClipGap, 250);
  EXPECT_FLOAT_EQ(env.m_fBldAniSpeed, 15.0f);
  EXPECT_FLOAT_EQ(env.m_fScrollSpeed, 4.0f);
  EXPECT_EQ(env.m_nScrollLineLimit, 12);
  EXPECT_EQ(env.m_strCmdStr, "!/*");
  EXPECT_FLOAT_EQ(env.m_fLineGap, 18.0f);
  // Only the start point reaches the error log, so every file the configuration names was found.
  EXPECT_EQ(ErrLines(), std::vector<std::string>{kStartPoint});
}

// Keys missing from the file keep the defaults set before loading instead of being zeroed.
TEST_F(SvrEnvTest, AFileThatSetsOnlyFarChangesNothingElse) {
  WriteEtx("Varnoth.cfg", "[Camera]\r\nFar = 500\r\n");
  WriteEtx("Rc/Locale/SysMsg0.ini", Messages({{0, "zero"}}));
  Start();
  SvrEnv& env = Env();
  EXPECT_FLOAT_EQ(env.m_fFar, 500.0f);
  EXPECT_FLOAT_EQ(env.m_fNear, 0.1f);
  EXPECT_TRUE(env.m_bDebug);
  EXPECT_EQ(env.m_nSvrPort, 65535);
  EXPECT_EQ(env.m_strSvrIP, "127.0.0.1");
}

// The configuration says Lang = 0 but the user option file's 1 wins, so the messages come from
// SysMsg1.ini.
TEST_F(SvrEnvTest, TheUserOptionFileSetsLanguageAndSwitches) {
  WriteEtx("Varnoth.cfg", "[System]\r\nLang = 0\r\n");
  // BGM=2 shows that any nonzero value is true. Fog=65536 is 0x10000, whose low 16 bits are all 0,
  // so it reads as false.
  WritePlain("UserOption.ini", "[Option]\r\nLang=1\r\nBGM=2\r\nSound=0\r\nFog=65536\r\n");
  WriteEtx("Rc/Locale/SysMsg1.ini", Messages({{0, "one"}}));
  Start();
  SvrEnv& env = Env();
  EXPECT_EQ(env.m_nLang, 1);
  EXPECT_TRUE(env.m_bBGM);     // any value but 0
  EXPECT_FALSE(env.m_bSound);
  EXPECT_FALSE(env.m_bFog);    // only the low 16 bits count
  EXPECT_EQ(env.GetSysMsg(0), "one");
}

// Messages are numbered from 0, and reading stops at the first missing number. With 0, 1 and 3
// present it stops at 2, so the third text is never stored. GetSysMsg then answers "" for 2 and 3
// alike, since both lie past the end of the list.
TEST_F(SvrEnvTest, MessagesAreReadUpToTheFirstGap) {
  WriteEtx("Varnoth.cfg", "[System]\r\nDebug = 1\r\n");
  WriteEtx("Rc/Locale/SysMsg0.ini", Messages({{0, "first"}, {1, "%s hits %s"}, {3, "never read"}}));
  Start();
  SvrEnv& env = Env();
  EXPECT_EQ(env.m_SysMsg, (std::vector<std::string>{"first", "%s hits %s"}));
  EXPECT_EQ(env.GetSysMsg(1), "%s hits %s");
  EXPECT_EQ(env.GetSysMsg(2), "");
  EXPECT_EQ(env.GetSysMsg(3), "");
}

// Lang=5 asks for SysMsg5.ini, which does not exist. Unlike a missing configuration this is fatal:
// the last error line is the exit message and a quit request is pending.
TEST_F(SvrEnvTest, AMissingMessageFileOfTheLanguageEndsTheProgram) {
  WriteEtx("Varnoth.cfg", "[System]\r\nDebug = 1\r\n");
  WritePlain("UserOption.ini", "[Option]\r\nLang=5\r\n");
  Start();
  std::vector<std::string> errors = ErrLines();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "Internal Error occurs. Exit program");
  EXPECT_TRUE(DrainQuit());
}

// With Debug = 0, a log call flagged as debug-only is dropped and an unflagged one is written; the
// start point still reaches the error log.
TEST_F(SvrEnvTest, DebugOffSilencesDebugOnlyLinesButNotTheStartPoint) {
  WriteEtx("Varnoth.cfg", "[System]\r\nDebug = 0\r\n");
  WriteEtx("Rc/Locale/SysMsg0.ini", Messages({{0, "zero"}}));
  Start();
  Kernel::Log("debug only", true);
  Kernel::Log("always", false);
  std::vector<std::string> lines = LogLines();
  EXPECT_EQ(lines.back(), "always");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "debug only"), 0);
  EXPECT_EQ(ErrLines(), std::vector<std::string>{kStartPoint});
}

// Reload reads the configuration again and appends the language's messages to m_SysMsg without
// clearing it, so after the first reload both messages appear twice.
TEST_F(SvrEnvTest, ReloadAppendsTheMessagesAfterThoseHeld) {
  WriteEtx("Varnoth.cfg", "[Net]\r\nSvrPort = 1000\r\n");
  WriteEtx("Rc/Locale/SysMsg0.ini", Messages({{0, "zero"}, {1, "one"}}));
  WriteEtx("Rc/Locale/SysMsg2.ini", Messages({{0, "nul"}, {1, "eins"}, {2, "zwei"}}));
  Start();
  ASSERT_EQ(Env().m_SysMsg.size(), 2u);

  WriteEtx("Varnoth.cfg", "[Net]\r\nSvrPort = 2000\r\n");
  EXPECT_TRUE(Env().Reload());
  EXPECT_EQ(Env().m_nSvrPort, 2000);
  EXPECT_EQ(Env().m_SysMsg, (std::vector<std::string>{"zero", "one", "zero", "one"}));

  // The numbers keep their first texts; a new language's messages follow them.
  WritePlain("UserOption.ini", "[Option]\r\nLang=2\r\n");
  EXPECT_TRUE(Env().Reload());
  EXPECT_EQ(Env().m_nLang, 2);
  // After the switch to language 2 its three messages follow the four already held, so index 1
  // still answers "one" from the first load.
  EXPECT_EQ(Env().m_SysMsg, (std::vector<std::string>{"zero", "one", "zero", "one", "nul", "eins", "zwei"}));
  EXPECT_EQ(Env().GetSysMsg(1), "one");
  EXPECT_FALSE(DrainQuit());
}

// With the configuration gone, Reload returns false and logs the same two warnings as a first
// start without it. The earlier port and messages stay in place.
TEST_F(SvrEnvTest, ReloadOfAVanishedConfigurationKeepsTheSettingsAndSaysSo) {
  WriteEtx("Varnoth.cfg", "[Net]\r\nSvrPort = 1000\r\n");
  WriteEtx("Rc/Locale/SysMsg0.ini", Messages({{0, "zero"}}));
  Start();
  std::filesystem::remove("Varnoth.cfg");

  EXPECT_FALSE(Env().Reload());

  EXPECT_EQ(Env().m_nSvrPort, 1000);
  EXPECT_EQ(Env().m_SysMsg, std::vector<std::string>{"zero"});
  std::vector<std::string> errors = ErrLines();
  ASSERT_GE(errors.size(), 2u);
  // The last two error lines come from this reload, loading first and then the ini parser.
  EXPECT_EQ(errors[errors.size() - 2], "loading failure : /Varnoth.cfg");
  EXPECT_EQ(errors.back(), "ini load failure : /Varnoth.cfg");
  EXPECT_FALSE(DrainQuit());
}

// With no configuration at any point, Reload fails again, reads no messages and raises no quit
// request.
TEST_F(SvrEnvTest, ReloadWithoutAConfigurationDoesNotEndTheProgram) {
  Start();
  EXPECT_FALSE(Env().Reload());
  EXPECT_TRUE(Env().m_SysMsg.empty());
  EXPECT_FALSE(DrainQuit());
}

TEST_F(SvrEnvTest, FontIsHandedTheFontDescText) {
  WriteEtx("Varnoth.cfg", "[System]\r\nFontDesc = /Rc/Font/Desc.ini\r\n");
  WriteEtx("Rc/Locale/SysMsg0.ini", Messages({{0, "zero"}}));
  Start();
  // The test reads row 11 of the kernel's server table as the font server's row. Its parameter
  // callback returns the FontDesc text read from the configuration as a C string.
  const kernel_detail::ServerRow& font = kernel_detail::kServerTable[11];
  ASSERT_NE(font.parameter, nullptr);
  EXPECT_STREQ(static_cast<const char*>(font.parameter()), "/Rc/Font/Desc.ini");
}

TEST_F(SvrEnvTest, MessagesSentToTheServerGoNowhere) {
  Start();
  std::vector<std::string> before = ErrLines();
  // Kernel::Error addressed to server 2 succeeds, yet nothing new reaches the error log: the
  // configuration server drops messages sent to it.
  EXPECT_TRUE(Kernel::Error(1, 2u, "to the configuration server"));
  EXPECT_EQ(ErrLines(), before);
  EXPECT_FALSE(DrainQuit());
}

TEST_F(SvrEnvTest, TheDemoDataSetStartsCleanly) {
  // Copies the shipped configuration, user options and Rc tree from OSTRAVEL_DIST_DIR into the
  // test directory, recursively and overwriting, then requires a start with no warning.
  for (const char* data : {"Varnoth.cfg", "UserOption.ini", "Rc"}) {
    std::filesystem::copy(std::string(OSTRAVEL_DIST_DIR) + "/" + data, data,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  Start();
  SvrEnv& env = Env();
  EXPECT_EQ(ErrLines(), std::vector<std::string>{kStartPoint});
  EXPECT_TRUE(env.m_bLocal);
  EXPECT_TRUE(env.m_bDebug);
  EXPECT_EQ(env.m_nLang, 0);
  EXPECT_GE(env.m_SysMsg.size(), 84u);  // every number the game uses, without gaps
  // Because reading stops at the first gap, a nonempty text at every index shows that no message
  // in the shipped set is blank.
  for (const std::string& message : env.m_SysMsg) EXPECT_FALSE(message.empty());
  EXPECT_GE(env.m_strCmdStr.size(), 3u);
  EXPECT_FALSE(DrainQuit());
}

}  // namespace
