// The billing library as the login program meets it: an ELF object under
// its Windows name, loaded at run time and bound by name, sharing the
// program's platform, so that its socket window lives under the program's
// dialog and gets its events through the dialog's own modal loop.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FakeBillingServer.h"
#include "RecordingBillingHandler.h"
#include "murrel/Murrel.h"
#include "platform/app/dialog.h"
#include "platform/sys/library.h"
#include "platform/win/window.h"

#ifndef MURREL_PATH
#error "MURREL_PATH names the built billing library"
#endif

namespace billing::testing {
namespace {

TEST(MurrelLibraryTest, TheLibraryLoadsUnderItsNameAndHasItsEightExports) {
  const std::string path = MURREL_PATH;
  EXPECT_EQ(path.substr(path.size() - 11), "/Murrel.dll");
  plat::sys::Library library;
  ASSERT_TRUE(library.Load(path)) << library.LastError();
  for (const char* name : {"Murrel_Connect", "Murrel_Disconnect", "Murrel_HostToIP", "ExitDll", "InitDll",
                           "SendDummy", "SendForceDisconnect", "SendLogIn"}) {
    EXPECT_NE(library.FindSymbol(name), nullptr) << name;
  }
  // Nothing of its insides shows.
  EXPECT_EQ(library.FindSymbol("_ZN6murrel14BillingLibrary8InstanceEv"), nullptr);
}

// A handler that throws from every call, as a faulty caller's might.
class ThrowingHandler final : public IBillingHandler {
 public:
  std::vector<std::string> calls;
  void OnError(std::uint16_t code) override {
    calls.push_back("Error(" + std::to_string(code) + ")");
    throw std::runtime_error("handler failed");
  }
};

TEST(MurrelLibraryTest, AnExceptionNeverLeavesAnExportAndIsReportedAsTheOperationsFailure) {
  plat::sys::Library library;
  ASSERT_TRUE(library.Load(MURREL_PATH)) << library.LastError();
  ThrowingHandler handler;
  library.FindFunction<MurrelInitDll>("InitDll")(nullptr, &handler);
  char out[16] = "untouched";
  // The lookup fails, the handler throws from OnError; the export answers
  // with the failure of the lookup and returns normally.
  library.FindFunction<MurrelHostToIP>("Murrel_HostToIP")("no-such-host.invalid", out);
  EXPECT_STREQ(out, "untouched");
  ASSERT_FALSE(handler.calls.empty());
  EXPECT_EQ(handler.calls.front(), "Error(2)");
  // A request before any connection fails with the send code, through the same guard.
  handler.calls.clear();
  library.FindFunction<MurrelSendDummy>("SendDummy")();
  ASSERT_FALSE(handler.calls.empty());
  EXPECT_EQ(handler.calls.front(), "Error(7)");
  library.FindFunction<MurrelExitDll>("ExitDll")();
}

// A dialog that starts the library as the login program does and ends once
// the server's ping has reached it.
class HostDialog : public plat::app::Dialog, public IBillingHandler {
 public:
  static constexpr int kPinged = 7;
  static constexpr int kTimedOut = 8;

  HostDialog(plat::sys::Library& library, std::string ip)
      : Dialog(Template()), library_(library), ip_(std::move(ip)) {}
  ~HostDialog() override { Destroy(); }

  std::vector<plat::win::WindowHandle> children_before;
  std::vector<plat::win::WindowHandle> children_after;
  plat::win::WindowHandle dialog = nullptr;
  std::vector<std::string> calls;

  void OnState(std::uint16_t state) override { calls.push_back("State(" + std::to_string(state) + ")"); }
  void OnError(std::uint16_t code) override { calls.push_back("Error(" + std::to_string(code) + ")"); }
  void OnPing() override {
    calls.push_back("Ping()");
    library_.FindFunction<MurrelSendDummy>("SendDummy")();
    EndDialog(kPinged);
  }

 protected:
  bool OnInitDialog() override {
    dialog = Handle();
    children_before = plat::win::GetChildren(Handle());
    library_.FindFunction<MurrelInitDll>("InitDll")(this, this);
    children_after = plat::win::GetChildren(Handle());
    library_.FindFunction<MurrelConnect>("Murrel_Connect")(ip_.c_str());
    SetTimer(1, 10000);
    return true;
  }
  void OnTimer(uintptr_t) override { EndDialog(kTimedOut); }
  void OnDestroy() override {
    library_.FindFunction<MurrelExitDll>("ExitDll")();
    Dialog::OnDestroy();
  }

 private:
  static plat::app::DialogTemplate Template() {
    plat::app::DialogTemplate t;
    t.caption = "host";
    t.cx = 100;
    t.cy = 50;
    return t;
  }

  plat::sys::Library& library_;
  std::string ip_;
};

TEST(MurrelLibraryTest, TheSocketWindowLivesUnderTheDialogAndItsEventsComeThroughTheModalLoop) {
  const std::uint32_t address = peers::ProcessLoopbackAddress();
  peers::FakeBillingServer server;
  server.SendPing().ExpectDummy();
  ASSERT_TRUE(server.Start(address));

  plat::sys::Library library;
  ASSERT_TRUE(library.Load(MURREL_PATH)) << library.LastError();
  HostDialog host(library, peers::DottedAddress(address));
  EXPECT_EQ(host.DoModal(), HostDialog::kPinged);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"State(1)", "Ping()"}));

  // One window more under the dialog: the library's, made in the program's
  // own window table.
  ASSERT_EQ(host.children_after.size(), host.children_before.size() + 1);
  const plat::win::WindowHandle socket_window = host.children_after.back();
  EXPECT_FALSE(plat::win::IsWindow(socket_window));  // gone with ExitDll
  EXPECT_NE(socket_window, host.dialog);

  ASSERT_TRUE(server.WaitUntilDone(5000));
  EXPECT_TRUE(server.succeeded()) << server.failure();
}

}  // namespace
}  // namespace billing::testing
