// Every request's exact bytes on the wire, through the library's exports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibraryFixture.h"
#include "RequestCases.h"
#include "Wire.h"
#include "corvant/ProtocolMsgIds.h"

namespace corvant {
namespace {

using testing::AllRequests;
using testing::RequestCase;
using W = peers::Wire;

using RequestTest = testing::LibraryFixture;

// Both loops walk the same vector, so requests go out in the order their frames were expected, and
// the size check keeps AllRequests and kRequestCount in step.
TEST_F(RequestTest, EveryRequestPutsItsExactBytesOnTheWire) {
  const std::vector<RequestCase> requests = AllRequests();
  ASSERT_EQ(requests.size(), kRequestCount);
  peers::FakeGameServer server;
  for (const RequestCase& request : requests) server.Expect(request.frame, request.name);
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  for (const RequestCase& request : requests) request.send();
  // One wait covers the whole batch; an empty Log() afterwards shows that no request was refused
  // or failed to send.
  ASSERT_TRUE(server.WaitUntilDone(10000));
  EXPECT_TRUE(server.succeeded()) << server.failure();
  EXPECT_TRUE(Log().empty());
}

TEST_F(RequestTest, EmptyTextsAndEmptyListsKeepTheirPlaces) {
  peers::FakeGameServer server;
  // A whisper with an empty message: the name, its NUL, and one NUL more.
  server.Expect(W().text("Friend").u8(0).Frame(0x0302), "empty whisper");
  // A creation with no list bytes, then the ten values and the texts.
  server.Expect(W().u16(1).u8(0).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(7).u8(8).u8(9).u8(10)
                    .text("A").text("").Frame(0x0103),
                "empty list");
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  SendChatWhisper("Friend", "");
  // A null list is accepted here because the count before it is 0; with a count of 4 the same null
  // list is refused in the next test.
  SendCharacterCreate(1, 0, nullptr, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, "A", "");
  ASSERT_TRUE(server.WaitUntilDone(5000));
  EXPECT_TRUE(server.succeeded()) << server.failure();
}

// Three requests are refused before framing: a 5000-byte text that cannot fit one frame, a null
// message, and a nonzero count with a null list. Each logs one line and sends nothing, so the
// server, expecting only the final ChatNormal, still succeeds.
TEST_F(RequestTest, ARequestThatCannotBeFramedIsLoggedAndTheNextGoesThrough) {
  peers::FakeGameServer server;
  server.Expect(W().text("after").Frame(0x0301), "the next request");
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  SendChatNormal(std::string(5000, 'x').c_str());
  SendChatWhisper("nobody", nullptr);
  SendCharacterCreate(1, 4, nullptr, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, "A", "B");
  SendChatNormal("after");
  ASSERT_TRUE(server.WaitUntilDone(5000));
  EXPECT_TRUE(server.succeeded()) << server.failure();
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "Request [0x0301] not sent: its fields do not fit in one frame.",
                       "Request [0x0302] not sent: a text or list is missing.",
                       "Request [0x0103] not sent: a text or list is missing.",
                   }));
}

TEST_F(RequestTest, ARequestOnAClosedConnectionIsLoggedAsASendError) {
  peers::FakeGameServer server;
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectTo(server));
  // After SendClose the socket is gone, so the next request fails at the send and logs three
  // lines: the header, the error number and its name.
  SendClose();
  SendPCMotion(1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Send Error.", "Error Num [10038]", "WSAENOTSOCK"}));
}

}  // namespace
}  // namespace corvant
