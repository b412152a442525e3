// The legacy library (build/dist/legacy/libCorvant.so) through its exports:
// the functions it exports, every older request's bytes on the wire, and the
// older revision's messages arriving over a connection.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "RequestCases.h"
#include "Wire.h"
#include "corvant/ProtocolMsgIds.h"

namespace corvant {
namespace {

using peers::Bytes;
using peers::MessageFrame;
using testing::AllRequests;
using testing::RequestCase;
using W = peers::Wire;
using Calls = std::vector<std::string>;

// dladdr maps an address to the file of the loaded object holding it; the result is empty if the
// lookup fails.
std::string LibraryFileOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(LegacyExportTest, TheLegacyFileExportsTheOlderRevisionsFiftyThreeFunctions) {
  // The address of SendPCMove locates the library this test is linked with.
  const std::string file = LibraryFileOf(reinterpret_cast<const void*>(&SendPCMove));
  ASSERT_TRUE(EndsWith(file, "/legacy/libCorvant.so")) << file;
  // RTLD_NOLOAD opens only an already loaded library and adds a reference, which dlclose at the
  // end releases.
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr) << dlerror();

  // Seven fixed exports plus one Send function per request in the table make 53, matching the 46
  // requests below.
  std::vector<std::string> exported = {"InitDll", "Connect", "ChangePointer", "SetLocal",
                                       "SendClose", "SendEvent", "SendMoveMap"};
#define CORVANT_REQUEST(id, name, ...) exported.push_back("Send" #name);
#include "corvant/ProtocolTable.def"
  EXPECT_EQ(exported.size(), 53u);
  for (const std::string& name : exported) EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
  EXPECT_NE(dlsym(library, "SendMainInterfacePickUpItem"), nullptr);
  EXPECT_NE(dlsym(library, "SendMainInterfaceDropDownItemBag"), nullptr);

  // Requests of the current revision only.
  for (const char* name :
       {"SendChatParty", "SendMainInterfaceDropDownMoney", "SendMainInterfaceUseItemToItem",
        "SendMainInterfaceMoveItemBag", "SendTradeShopItemDetail", "SendPartyInvite",
        "SendPartyEnter", "SendPartyExit", "SendExchangeRequest", "SendExchangePutUpItem",
        "SendExchangeComeDownItem", "SendExchangePutUpMoney", "SendExchangeSuccess",
        "SendExchangeItemDetail", "SendBankList", "SendBankItemDetail", "SendBankMoveBagToBank",
        "SendBankMoveBankToBag", "SendBankMoveBankToBank", "SendBankReceiptMoney",
        "SendBankPaymentMoney"}) {
    // Requests that exist only in the current revision must not be exported.
    EXPECT_EQ(dlsym(library, name), nullptr) << name;
  }
  dlclose(library);
}

using LegacyRequestTest = testing::LibraryFixture;

TEST_F(LegacyRequestTest, EveryOlderRequestPutsItsExactBytesOnTheWire) {
  const std::vector<RequestCase> requests = AllRequests();
  ASSERT_EQ(requests.size(), 46u);
  ASSERT_EQ(kRequestCount, 46u);
  peers::FakeGameServer server;
  // The server is told to expect every request's frame before any request is sent.
  for (const RequestCase& request : requests) server.Expect(request.frame, request.name);
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  for (const RequestCase& request : requests) request.send();
  ASSERT_TRUE(server.WaitUntilDone(10000));
  EXPECT_TRUE(server.succeeded()) << server.failure();
  // No request may write to the library's log.
  EXPECT_TRUE(Log().empty());
}

using LegacyConnectionTest = testing::LibraryFixture;

TEST_F(LegacyConnectionTest, TheOlderRevisionsMessagesArriveAtTheOlderOperations) {
  W too_many;
  // A character list claiming 5 entries, one over the limit of 4, sent with all five complete
  // characters.
  too_many.u8(0).u8(5);
  for (int i = 0; i < 5; ++i) {
    too_many.u32(static_cast<std::uint32_t>(i));
    for (int f = 0; f < 7; ++f) too_many.u8(0);
    for (int f = 0; f < 9; ++f) too_many.u16(0);
    too_many.text("c");
  }
  peers::FakeGameServer server;
  // The status raise goes out as 0x0211; the server's 0x020F is a condition's end.
  server.Expect(W().u8(3).Frame(0x0211), "status up")
      .Send(peers::Concat({
          MessageFrame(0x020F, {4}),
          MessageFrame(0x0211, {}),
          W().u8(0).u32(9).text("Buddy").Frame(0x0801),  // no party in the older revision
          too_many.Frame(0x0101),
          MessageFrame(0x0403, {2}),
      }));
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  SendMainInterfaceStatusUp(3);
  ASSERT_TRUE(WaitForCalls(3));
  // The 0x0801 frame and the oversized list produce no call, and the frames behind them still
  // arrive, so the dropped frames do not throw the stream out of step.
  EXPECT_EQ(handler_.calls,
            (Calls{"MainInterfaceExpireCondition(4)", "MainInterfaceStatusUp()", "MapWeather(2)"}));
  // The frames can arrive before the server's thread has marked its script done.
  ASSERT_TRUE(server.WaitUntilDone(5000));
  EXPECT_TRUE(server.succeeded()) << server.failure();
  // Only the oversized list writes to the log; the 0x0801 frame is dropped without a log line.
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "Message [0x0101] lists more entries than it can hold, dropped."}));
}

}  // namespace
}  // namespace corvant
