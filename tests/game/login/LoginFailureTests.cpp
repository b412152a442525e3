// What the login does when the server is missing, closes, never answers or
// answers what the screens cannot hold; local mode; the quit button.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>

#include <filesystem>
#include <string>
#include <thread>

#include "Dwarf_W.h"
#include "FakeGameServer.h"
#include "LoginTestSupport.h"
#include "closed_port.h"
#include "file_text.h"
#include "scoped_env.h"

namespace {

using LoginFailureTest = LoginTest;

// The network library's error log goes to this folder while it is set.
class NetworkLogFolder {
 public:
  explicit NetworkLogFolder(std::string folder) : folder_(std::move(folder)), env_("CORVANT_LOG_DIR", folder_.c_str()) {}
  bool Empty() const { return !std::filesystem::exists(folder_) || std::filesystem::is_empty(folder_); }

 private:
  std::string folder_;
  ScopedEnv env_;
};

TEST_F(LoginFailureTest, RefusedConnectionEndsTheProgramWithTheConnectMessage) {
  StartFrame({{"Net/SvrPort", std::to_string(ClosedLoopbackPort())}});
  RunFrame();
  EXPECT_EQ(CurrentLogic(), -1) << "no module runs";
  EXPECT_TRUE(quit_);
  EXPECT_EQ(quitCode_, -1);
  const std::string errors = ReadFileText(dir_ + "/Varnoth.err");
  EXPECT_NE(errors.find(SysMsg(L001_Login::kMsgConnect)), std::string::npos) << errors;
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.back(), SysMsg(1)) << "the module failure is shown";
}

struct ServerEndCase {
  const char* name;
  bool close;              // the server closes after the list request; otherwise it never answers
  unsigned boxMessage;     // shown in a box, 0: none
  bool waitLimit;          // the screen reaches the wait-limit state
};

TEST_F(LoginFailureTest, ServerThatClosesOrNeverAnswers) {
  const ServerEndCase cases[] = {
      {"closed", true, L001_Login::kMsgClosed, false},
      {"silent", false, 0, true},
  };
  for (const ServerEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    quit_ = false;
    peers::FakeGameServer server;
    server.ExpectFrame(0x0101, "list request");
    if (c.close) {
      server.Close();
    } else {
      server.Hold();
    }
    ASSERT_TRUE(server.Start());
    StartFrame({{"Net/SvrPort", std::to_string(server.port())}, {"Net/WaitForConnect", "300"}});
    ASSERT_EQ(CurrentLogic(), 1);
    if (c.close) {
      ASSERT_TRUE(RunUntil([this] { return quit_; }));
      EXPECT_EQ(quitCode_, -1);
      ASSERT_FALSE(boxes_.empty());
      EXPECT_EQ(boxes_.front(), SysMsg(c.boxMessage));
    } else {
      ASSERT_TRUE(RunUntil([this] { return Login()->GetState() == L001_Login::kStateWaitLimit; }));
      EXPECT_FALSE(quit_);
      EXPECT_TRUE(boxes_.empty());
      EXPECT_EQ(ElementText(L001_Login::kElemMessageText), SysMsg(L001_Login::kMsgWaitLimit));
      EXPECT_TRUE(WindowOn(L001_Login::kWndMessage));
      EXPECT_FALSE(WindowOn(L001_Login::kWndList));
      Snapshot("wait_limit");
      // The next click ends the program; nothing is drawn with the freed resources.
      ClickElement(L001_Login::kElemMessageButton);
      EXPECT_TRUE(quit_);
      EXPECT_EQ(quitCode_, 1);
      EXPECT_TRUE(Login()->IsClosing());
      for (int i = 0; i < 3; ++i) RunFrame();
      EXPECT_TRUE(Login()->IsReleased());
      const std::string errors = ReadFileText(dir_ + "/Varnoth.err");
      EXPECT_NE(errors.find(SysMsg(L001_Login::kMsgWaitLimit)), std::string::npos) << errors;
      server.Release();
    }
    EXPECT_TRUE(server.WaitUntilDone(10000)) << server.failure();
    frame_.reset();
  }
}

// The client drops the connection over a frame it cannot read: the box says
// the connection failed and that the game closes, and it stands over the
// login's own screen, not over the connecting picture drawn before it.
TEST_F(LoginFailureTest, ABadFrameEndsTheProgramWithTheBoxOverTheLoginScreen) {
  // Sent as soon as the connection stands, before the login draws at all.
  peers::FakeGameServer server;
  server.Send({0xF1, 0x01, 0x00, 0x00, 0x00, 0xF2});  // a length no frame can have
  server.Hold();
  ASSERT_TRUE(server.Start());
  std::vector<u32> behind;
  plat::app::SetMessageBoxHook([this, &behind](const plat::app::MessageBoxRequest& request) {
    boxes_.push_back(request.text);
    behind = SaveShownPicture("bad_frame_box");
    return plat::app::DefaultAnswer(request);
  });
  StartFrame({{"Net/SvrPort", std::to_string(server.port())}});
  // The frame arrives before the first frame of the login is drawn.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(RunUntil([this] { return quit_; }));
  EXPECT_EQ(quitCode_, -1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_.front(), SysMsg(L001_Login::kMsgConnect));
  EXPECT_NE(boxes_.front().find("the game will close"), std::string::npos) << boxes_.front();
  ASSERT_FALSE(behind.empty());
  // The login's grey screen and its character list, not the connecting
  // picture on black, are what the box covers.
  const auto brightest = [](u32 p) { return std::max({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF}); };
  const u32 sky = PixelAt(behind, 400, 40);
  EXPECT_GT(brightest(sky), 0x30u) << std::hex << sky;
  const Dwarf_W* list = Login() != nullptr ? Login()->GetInterface().Get_Wnd(L001_Login::kWndList) : nullptr;
  ASSERT_NE(list, nullptr);
  const u32 border = PixelAt(behind, list->GetLeft(), list->GetTop() + list->GetHeight() / 2);
  EXPECT_GT(brightest(border), 0x60u) << std::hex << border;
  server.Release();
  EXPECT_TRUE(server.WaitUntilDone(10000)) << server.failure();
}

TEST_F(LoginFailureTest, LocalModeOpensNoSocketAndTakesAListHandedToIt) {
  const NetworkLogFolder networkLog(dir_ + "/network-log");
  StartFrame({{"Net/Local", "1"}, {"Net/SvrPort", std::to_string(ClosedLoopbackPort())}});
  ASSERT_EQ(CurrentLogic(), 1);
  for (int i = 0; i < 3; ++i) RunFrame();
  L001_Login* login = Login();
  EXPECT_TRUE(login->IsWaiting());
  EXPECT_EQ(login->GetState(), L001_Login::kStateWaiting);
  EXPECT_FALSE(quit_);
  EXPECT_TRUE(networkLog.Empty()) << "a request went to a socket that was never opened";

  const std::uint32_t ids[] = {42};
  const std::uint8_t level[] = {3}, klass[] = {1}, zero8[] = {0}, one[] = {1};
  const std::uint16_t zero16[] = {0};
  const std::uint32_t zero32[] = {0};
  const char* names[] = {"Solo"};
  login->OnProtocolCharactorList(0, 1, ids, level, klass, zero8, zero8, zero8, zero8, one, zero16, zero32, zero16,
                                 zero32, zero16, zero32, zero16, zero32, zero16, zero32, zero16, zero32, zero16,
                                 zero32, zero16, zero32, zero16, zero32, names);
  EXPECT_EQ(login->GetState(), L001_Login::kStateList);
  EXPECT_EQ(ElementText(81), "Solo");
}

TEST_F(LoginFailureTest, QuitButtonEndsTheProgramAndNothingIsDrawnAfterwards) {
  StartDemoServer();
  StartFrame();
  ASSERT_TRUE(WaitForList());
  ClickElement(L001_Login::kElemQuit);
  EXPECT_TRUE(quit_);
  EXPECT_EQ(quitCode_, 1);
  L001_Login* login = Login();
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(login->IsClosing());
  // The next frame frees the resources, the characters first; replies and
  // frames that still arrive change nothing and draw nothing.
  RunFrame();
  EXPECT_TRUE(login->IsReleased());
  EXPECT_EQ(login->GetSlot(0), nullptr);
  login->OnProtocolCharactorDelete(0);
  for (int i = 0; i < 3; ++i) RunFrame();
  EXPECT_EQ(server_->requests(), std::vector<std::uint16_t>{0x0101});
}

}  // namespace

namespace {

struct MissingDataCase {
  const char* file;   // removed from the installation
  const char* error;  // what the error file says
  bool ends;          // the program is asked to end (quit code -1)
};

// Every file is named and the login goes on; its objects stay, empty. Only
// the item table is a critical error, and it alone ends the program.
TEST_F(LoginFailureTest, MissingDataFilesAreNamedAndTheLoginGoesOn) {
  const MissingDataCase cases[] = {
      {"Rc/PC.cd", "[L001_Login] cannot load /Rc/PC.cd", false},
      {"Rc/DynamicEffect.ini", "[L001_Login] cannot load /Rc/DynamicEffect.ini", false},
      {"Rc/Locale/MagicDesc0.ini", "[L001_Login] cannot load /Rc/Locale/MagicDesc0.ini", false},
      {"Rc/Interface/Login.dwf", "[L001_Login] cannot load /Rc/Interface/Login.dwf", false},
      {"Rc/Locale/ItemDesc0.ini", "ItemDic: cannot find /Rc/Locale/ItemDesc0.ini", true},
  };
  for (const MissingDataCase& c : cases) {
    SCOPED_TRACE(c.file);
    quit_ = false;
    boxes_.clear();
    std::filesystem::remove(dir_ + "/Varnoth.err");
    const std::string path = dir_ + "/" + c.file;
    const std::string kept = path + ".kept";
    ASSERT_TRUE(std::filesystem::exists(path));
    std::filesystem::rename(path, kept);
    StartDemoServer();
    StartFrame();
    const std::string errors = ReadFileText(dir_ + "/Varnoth.err");
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    ASSERT_EQ(CurrentLogic(), 1) << "the login runs";
    ASSERT_TRUE(WaitForList());
    L001_Login* login = Login();
    EXPECT_NE(login->GetPsrCd(0), nullptr);
    EXPECT_NE(login->GetDynEffIni(), nullptr);
    EXPECT_NE(login->GetItemDic(), nullptr);
    EXPECT_NE(login->GetMagicDic(), nullptr);
    EXPECT_NE(login->GetMagicDesc(), nullptr);
    EXPECT_EQ(quit_, c.ends);
    if (c.ends) {
      EXPECT_EQ(quitCode_, -1);
    }
    EXPECT_TRUE(boxes_.empty()) << "no module failure: " << boxes_.front();
    if (std::string(c.file) == "Rc/Interface/Login.dwf") {
      // No windows: the grey screen, the figures and the empty slots' word.
      EXPECT_EQ(ElementText(81), "(no element)");
      Snapshot("no_layout");
    }
    frame_.reset();
    server_->Stop();
    std::filesystem::rename(kept, path);
  }
}

}  // namespace
