// The kernel: start on the main window, the server table, error routing and
// quit codes, daemon updates, shutdown order, and its refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <list>
#include <string>
#include <vector>

#include "Camera.h"
#include "Cursor.h"
#include "Font.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "MgrRc.h"
#include "QuadTree.h"
#include "SubLogicList.h"
#include "SvrDiagnostic.h"
#include "SvrEnv.h"
#include "SvrD3D.h"
#include "SvrLInput.h"
#include "SvrLand.h"
#include "SvrLog.h"
#include "SvrPLine.h"
#include "SvrPath.h"
#include "SvrMedia.h"
#include "SvrPlaySound.h"
#include "SvrSound.h"
#include "SvrTimer.h"
#include "SvrTrace.h"
#include "SvrWinOut.h"
#include "platform/app/frame_window.h"
#include "platform/gfx/driver.h"
#include "platform/sys/path.h"
#include "platform/win/queue.h"

namespace {

// Written to the error file at each start, before the two no-config lines.
const std::string kStartPoint = "     *** Start Point ***     ";
// The test directories hold no configuration: SvrEnv reports it and keeps its defaults.
const std::vector<std::string> kNoConfig = {"loading failure : /Varnoth.cfg",
                                            "ini load failure : /Varnoth.cfg"};

// A daemon server as the sub-logic list is one: it sets its daemon bit in Create.
class TestDaemon : public SvrBase {
 public:
  // The name appears in the kernel's report when Update answers false.
  TestDaemon() { m_strName = "TestDaemon"; }
  // Setting kDaemon in Create is what puts this server on the kernel's daemon list at
  // registration.
  bool Create(void*) override {
    SetFlag(kDaemon);
    return true;
  }
  void Destroy() override { ++destroys; }
  // Counts the calls; the answer tells the kernel whether the daemon is still running.
  bool Update(float, void*) override {
    ++updates;
    return keep_running;
  }

  bool keep_running = true;
  int updates = 0;
  int destroys = 0;
};

class KernelTest : public KernelTestDir {
 protected:
  // Read fresh from the test directory on each call.
  std::vector<std::string> LogLines() const { return LogTexts(PathOf("Varnoth.log")); }
  std::vector<std::string> ErrLines() const { return LogTexts(PathOf("Varnoth.err")); }

  TestDaemon daemon_;  // outlives the kernel's lists (TearDown empties them)
};

// The kernel started on a hidden main frame, as the game client starts it,
// with an OpenGL device rendering offscreen.
class StartedKernel : public KernelTest {
 protected:
  // The backend is chosen before the frame is created, and the frame must exist before Init takes
  // it as the main window.
  void SetUp() override {
    KernelTest::SetUp();
    plat::gfx::SetDefaultBackend(plat::gfx::Backend::kOpenGl);
    ASSERT_TRUE(frame_.Create("Ostravel", 812, 650, false));
    ASSERT_TRUE(Kernel::Init(&frame_));
  }
  void TearDown() override {
    // Uninit comes before the frame is destroyed because the kernel keeps the frame as its main
    // window.
    Kernel::Uninit();
    frame_.Destroy();
    KernelTest::TearDown();
  }

  plat::app::FrameWindow frame_;
};

TEST_F(StartedKernel, KeepsTheMainWindowAndTheBaseDirectory) {
  EXPECT_EQ(Kernel::GetMainWND(), &frame_);
  EXPECT_NE(Kernel::GetMainHWND(), nullptr);
  EXPECT_EQ(Kernel::GetMainHWND(), frame_.Handle());
  // Flag 0 is set while the kernel runs; after Uninit or a refused Init it reads 0.
  EXPECT_NE(Kernel::GetFlag(0), 0u);
  EXPECT_STREQ(Kernel::m_szBaseDir, dir_.c_str());
}

TEST_F(StartedKernel, RegistersTheServersAtTheirFixedIndices) {
  // Twenty servers at indices 0 to 19, so 20 is the first free index, which a later registration
  // takes.
  ASSERT_EQ(Kernel::m_SvrList.size(), 20u);
  EXPECT_EQ(Kernel::FindSvr(0u), SvrPath::GetInst());
  EXPECT_EQ(Kernel::FindSvr(1u), SvrLog::GetInst());
  EXPECT_EQ(Kernel::FindSvr(2u), SvrEnv::GetInst());
  EXPECT_EQ(Kernel::FindSvr(3u), SvrDiagnostic::GetInst());
  EXPECT_EQ(Kernel::FindSvr(4u), SvrWinOut::GetInst());
  EXPECT_EQ(Kernel::FindSvr(5u), SvrTrace::GetInst());
  EXPECT_EQ(Kernel::FindSvr(6u), SvrD3D::GetInst());
  EXPECT_EQ(Kernel::FindSvr(7u), SvrPLine::GetInst());
  EXPECT_EQ(Kernel::FindSvr(12u), SvrLand::GetInst());
  EXPECT_EQ(Kernel::FindSvr(20u), nullptr);
  EXPECT_EQ(Kernel::FindSvr(15u), SvrSound::GetInst());
  EXPECT_EQ(Kernel::FindSvr(18u), SvrPlaySound::GetInst());
  EXPECT_EQ(Kernel::FindSvr(19u), SvrMedia::GetInst());
  EXPECT_EQ(Kernel::FindSvr(8u), SvrTimer::GetInst());
  EXPECT_EQ(Kernel::FindSvr(9u), MgrRc::GetInst());
  EXPECT_EQ(Kernel::FindSvr(10u), Camera::GetInst());
  EXPECT_EQ(Kernel::FindSvr(11u), Font::GetInst());
  EXPECT_EQ(Kernel::FindSvr(13u), QuadTree::GetInst());
  EXPECT_EQ(Kernel::FindSvr(14u), SvrLInput::GetInst());
  EXPECT_EQ(Kernel::FindSvr(16u), SubLogicList::GetInst());
  EXPECT_EQ(Kernel::FindSvr(17u), Cursor::GetInst());
  // Servers do not answer to their names.
  EXPECT_EQ(Kernel::FindSvr("SvrEnv"), nullptr);
  EXPECT_EQ(Kernel::FindSvr("SvrLog"), nullptr);
  // The sub-logic list is the only daemon.
  EXPECT_EQ(Kernel::m_DaemonList, std::list<SvrBase*>{SubLogicList::GetInst()});
  EXPECT_EQ(SvrPath::GetInst()->GetBasePath(), dir_);
}

TEST_F(StartedKernel, WritesTheStartLines) {
  ASSERT_NE(SvrD3D::GetInst()->Get3DDev(), nullptr);
  // The line reports the device's available texture memory, so the expected text is built from the
  // same call.
  const std::string texture_memory =
      " + Available Texture Memory : " + std::to_string(SvrD3D::GetInst()->Get3DDev()->GetAvailableTextureMemory());
  // The start lines follow registration order, and the device test comes last.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"[SvrLog] created.", "[SvrEnv] created.",
                                                  "[SvrDiagnostic] created.",
                                                  "[SvrWinOut] created.", "[SvrTrace] created.",
                                                  texture_memory, "[SvrD3D] created.",
                                                  "[SvrPLine] created.", "[SvrTimer] created.",
                                                  " + QueryPerformanceFrequency() Selected.",
                                                  "[MgrRc] created.", "[Camera] created.",
                                                  "[Font] created.", "[QuadTree] created.", "[SvrLInput] created.",
                                                  "[SvrSound] created.", "[SubLogicList] created.",
                                                  "[Cursor] created.",
                                                  "[SvrPlaySound] created.", "[SvrMedia] created.",
                                                  "[Kernel] device test passed."}));
  EXPECT_EQ(ErrLines(),
            (std::vector<std::string>{kStartPoint, kNoConfig[0], kNoConfig[1]}));
}

TEST_F(StartedKernel, UninitDestroysFromTheLastServerToTheFirst) {
  // Called here, before TearDown's own Uninit, so the test can look at the files after shutdown.
  Kernel::Uninit();
  std::vector<std::string> lines = LogLines();
  const std::vector<std::string> destroyed = {
      "[SvrMedia] destroyed.",     "[SvrPlaySound] destroyed.", "[Cursor] destroyed.", "[SubLogicList] destroyed.",
      "[SvrSound] destroyed.",     "[SvrLInput] destroyed.", "[QuadTree] destroyed.", "[SvrLand] destroyed.",
      "[Font] destroyed.",         "[Camera] destroyed.",
      "[MgrRc] destroyed.",        "[SvrTimer] destroyed.",
      "[SvrPLine] destroyed.",     "[SvrD3D] destroyed.",    "[SvrTrace] destroyed.", "[SvrWinOut] destroyed.",
      "[SvrDiagnostic] destroyed.", "[SvrEnv] destroyed.",       "[SvrLog] destroyed."};
  ASSERT_GE(lines.size(), destroyed.size());
  // Only the tail is compared, because the start lines come first; the order is the reverse of the
  // start order.
  EXPECT_EQ(std::vector<std::string>(lines.end() - destroyed.size(), lines.end()), destroyed);
  EXPECT_TRUE(Kernel::m_SvrList.empty());
  EXPECT_TRUE(Kernel::m_DaemonList.empty());
  EXPECT_EQ(Kernel::FindSvr(0u), nullptr);
  EXPECT_EQ(Kernel::GetFlag(0), 0u);

  Kernel::Uninit();  // a second time changes nothing
  // The second Uninit adds no lines.
  EXPECT_EQ(LogLines().size(), lines.size());
}

TEST_F(KernelTest, EmptiesTheLogFileAtEachStartAndOnlyAppendsToTheErrorFile) {
  std::ofstream(PathOf("Varnoth.log")) << "old log line\r\n";
  std::ofstream(PathOf("Varnoth.err")) << "old error line\r\n";

  // Init without a window still opens both files.
  ASSERT_TRUE(Kernel::Init(nullptr));
  Kernel::Uninit();
  ASSERT_TRUE(Kernel::Init(nullptr));

  EXPECT_EQ(LogLines().front(), "[SvrLog] created.");
  // The old error line survives and each start appends its three lines, while the log starts
  // afresh.
  EXPECT_EQ(ErrLines(),
            (std::vector<std::string>{"old error line", kStartPoint, kNoConfig[0], kNoConfig[1],
                                      kStartPoint, kNoConfig[0], kNoConfig[1]}));
}

struct ErrorCase {
  const char* name;
  bool (*report)(const char* text);
  bool quits;  // with code -1
};

// Index 1 and the SvrLog pointer name the same server, so all six reports reach the error file. A
// first argument of 0 stops the program; 1 continues.
const ErrorCase kErrorCases[] = {
    {"WarningError", [](const char* t) { return Kernel::WarningError(t); }, false},
    {"CriticalError", [](const char* t) { return Kernel::CriticalError(t); }, true},
    {"index 1, continue", [](const char* t) { return Kernel::Error(1, 1u, t); }, false},
    {"index 1, stop", [](const char* t) { return Kernel::Error(0, 1u, t); }, true},
    {"SvrLog, continue", [](const char* t) { return Kernel::Error(1, SvrLog::GetInst(), t); }, false},
    {"SvrLog, stop", [](const char* t) { return Kernel::Error(0, SvrLog::GetInst(), t); }, true},
};

TEST_F(StartedKernel, RoutesErrorsToTheErrorFileAndQuitsWithMinusOneWhenTold) {
  for (const ErrorCase& c : kErrorCases) {
    SCOPED_TRACE(c.name);
    std::string text = std::string("report: ") + c.name;
    // Each report answers true, whether it quits or not.
    EXPECT_TRUE(c.report(text.c_str()));
    EXPECT_EQ(ErrLines().back(), text);
    if (c.quits) {
      // A stopping report posts a quit, which the message loop returns as -1.
      EXPECT_EQ(plat::win::RunMessageLoop(), -1);
    } else {
      // A continuing report leaves no quit pending.
      EXPECT_FALSE(DrainQuit());
    }
  }
}

TEST_F(StartedKernel, ShutDownQuitsWithOne) {
  Kernel::ShutDown();
  // A normal shutdown is told apart from an error stop by its code of 1.
  EXPECT_EQ(plat::win::RunMessageLoop(), 1);
}

TEST_F(StartedKernel, LogWritesDebugOnlyLinesWhileDebugIsOn) {
  Kernel::Log("plain line", false);
  Kernel::Log("debug line", true);  // Debug's built-in default is on
  std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "plain line");
  EXPECT_EQ(lines.back(), "debug line");
}

TEST_F(StartedKernel, MsgOutHandsTheTextToTheTarget) {
  // Text handed to SvrLog goes to the error file, not the log.
  Kernel::MsgOut(SvrLog::GetInst(), "to the error file");
  EXPECT_EQ(ErrLines().back(), "to the error file");
}

TEST_F(StartedKernel, IndexFormOfErrorWithAnUnregisteredIndexOnlyQuits) {
  std::string log_before = ReadFile(PathOf("Varnoth.log"));
  std::string err_before = ReadFile(PathOf("Varnoth.err"));

  // Index 20 has no server, so the report goes nowhere yet still answers true.
  EXPECT_TRUE(Kernel::Error(1, 20u, "nowhere"));
  EXPECT_TRUE(Kernel::Error(1, 3u, "no box"));  // SvrDiagnostic shows no messages
  EXPECT_FALSE(DrainQuit());
  // An unregistered index with stop still posts the -1 quit; the files compared below show that
  // nothing was written.
  EXPECT_TRUE(Kernel::Error(0, 1000u, "nowhere, stop"));
  EXPECT_EQ(plat::win::RunMessageLoop(), -1);

  EXPECT_EQ(ReadFile(PathOf("Varnoth.log")), log_before);
  EXPECT_EQ(ReadFile(PathOf("Varnoth.err")), err_before);
}

TEST_F(KernelTest, BeforeInitLogAndErrorsWriteNothing) {
  // Before Init nothing is registered, so neither file is created.
  Kernel::Log("early", false);
  EXPECT_TRUE(Kernel::WarningError("early warning"));
  EXPECT_EQ(Kernel::FindSvr(0u), nullptr);
  EXPECT_FALSE(PathExists(PathOf("Varnoth.log")));
  EXPECT_FALSE(PathExists(PathOf("Varnoth.err")));
  // A critical error still quits with -1 even with no servers.
  EXPECT_TRUE(Kernel::CriticalError("early stop"));
  EXPECT_EQ(plat::win::RunMessageLoop(), -1);
}

TEST_F(KernelTest, UnregisteredDaemonIsNoLongerUpdated) {
  // Registration works without Init, and the daemon goes on both lists.
  ASSERT_TRUE(Kernel::RegSvr(&daemon_, nullptr));
  ASSERT_EQ(Kernel::m_DaemonList.size(), 1u);
  Kernel::Update(0.1f);
  EXPECT_EQ(daemon_.updates, 1);

  // Unregistering destroys the server once and takes it off both lists, so Update no longer
  // reaches it.
  EXPECT_TRUE(Kernel::UnRegSvr(&daemon_));
  EXPECT_EQ(daemon_.destroys, 1);
  EXPECT_TRUE(Kernel::m_SvrList.empty());
  EXPECT_TRUE(Kernel::m_DaemonList.empty());
  Kernel::Update(0.1f);
  EXPECT_EQ(daemon_.updates, 1);

  // A second unregister is refused without another Destroy, and null servers are refused too.
  EXPECT_FALSE(Kernel::UnRegSvr(&daemon_));
  EXPECT_EQ(daemon_.destroys, 1);
  EXPECT_FALSE(Kernel::RegSvr(nullptr, nullptr));
  EXPECT_FALSE(Kernel::UnRegSvr(nullptr));
}

TEST_F(StartedKernel, DaemonThatAnswersFalseIsReportedAndKeptRunning) {
  daemon_.keep_running = false;
  ASSERT_TRUE(Kernel::RegSvr(&daemon_, nullptr));
  // The test daemon takes index 20, after the twenty built-in servers.
  EXPECT_EQ(Kernel::FindSvr(20u), &daemon_);

  Kernel::Update(0.016f);
  Kernel::Update(0.016f);

  // A false answer does not remove the daemon: it is updated again, reported each time, and no
  // quit is posted.
  EXPECT_EQ(daemon_.updates, 2);
  std::vector<std::string> lines = ErrLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "[Kernel] unexpected closure : deamon TestDaemon");
  EXPECT_EQ(lines.back(), "[Kernel] unexpected closure : deamon TestDaemon");
  EXPECT_FALSE(DrainQuit());
}

TEST_F(KernelTest, InitRefusesAWorkingDirectoryTooLongForTheBaseDirectory) {
  std::string deep = MakeDeepDirectory(600);
  ASSERT_FALSE(deep.empty());
  ASSERT_TRUE(plat::sys::SetWorkingDirectory(deep));

  testing::internal::CaptureStderr();
  EXPECT_FALSE(Kernel::Init(nullptr));
  std::string stderr_text = testing::internal::GetCapturedStderr();

  // The refusal is reported on stderr, naming the directory.
  EXPECT_NE(stderr_text.find("too long"), std::string::npos);
  EXPECT_NE(stderr_text.find(deep), std::string::npos);
  std::string reason = Kernel::GetLastErrorMsg();
  EXPECT_NE(reason.find("too long"), std::string::npos);
  EXPECT_LE(reason.size(), 255u);
  // Nothing is started: flag 0 is clear, no servers are registered, and that directory holds no
  // log files.
  EXPECT_EQ(Kernel::GetFlag(0), 0u);
  EXPECT_TRUE(Kernel::m_SvrList.empty());
  EXPECT_FALSE(PathExists(deep + "/Varnoth.log"));
  EXPECT_FALSE(PathExists(deep + "/Varnoth.err"));
}

TEST(KernelLastError, AlwaysHoldsATerminatedTextOfAtMost255Bytes) {
  const std::string long_text(300, 'x');
  struct Case {
    const char* text;
    unsigned count;
    std::string expected;
  } cases[] = {
      {"abcdefgh", 5, "abcde"},
      {"hi", 100, "hi"},  // a short text is not read past its end
      {long_text.c_str(), 300, std::string(255, 'x')},
      {long_text.c_str(), 256, std::string(255, 'x')},
      {"anything", 0, ""},
      {nullptr, 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Filling the buffer with 'z' first makes any byte left uncopied or unterminated show up in
    // the result.
    std::memset(Kernel::m_szLastErrorMsg, 'z', sizeof Kernel::m_szLastErrorMsg);
    // Copies at most count bytes, stops at the end of the text and at 255 bytes, and always
    // terminates; null text gives an empty string. For example, 300 x's with count 256 give 255
    // x's.
    Kernel::SetLastErrorMsg(c.text, c.count);
    EXPECT_EQ(std::string(Kernel::GetLastErrorMsg()), c.expected);
  }
}

}  // namespace
