// The billing frames: the exact bytes of the requests, and server byte
// streams, read by read, cut into frames and handed to the handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BillingFrames.h"
#include "murrel/BillingProtocol.h"
#include "FakeBillingServer.h"
#include "RecordingBillingHandler.h"
#include "Wire.h"

namespace murrel {
namespace {

using billing::testing::RecordingBillingHandler;
using peers::Bytes;
using Calls = std::vector<std::string>;

// Parses spaced hex text into bytes; a parse failure is reported with the text, and the test goes
// on with the returned bytes.
Bytes Hex(const std::string& text) {
  Bytes bytes;
  EXPECT_TRUE(peers::ParseHex(text, &bytes)) << text;
  return bytes;
}

// Checks that the writer met no problem, then copies the finished bytes into a vector so the
// result outlives the by-value writer.
Bytes Built(base::FrameWriter frame) {
  EXPECT_EQ(frame.problem(), base::FrameWriter::Problem::kNone);
  std::size_t length = 0;
  const std::uint8_t* bytes = frame.Finish(&length);
  return Bytes(bytes, bytes + length);
}

// Each request frame is start byte F1, a little-endian length counting the whole frame, a
// little-endian id, the fields and end byte F2. For LogIn, 0E 00 is 14 bytes, 01 01 is id 0x0101
// and 07 00 is 7, followed by "ab" and "cd", each ended by 00. So empty texts still cost a byte
// each, and the second frame is 10 bytes.
TEST(BillingRequestTest, EachRequestIsItsExactFrame) {
  const struct {
    const char* name;
    Bytes built;
    const char* wire;
  } kCases[] = {
      {"LogIn", Built(LogInFrame(7, "ab", "cd")), "F1 0E 00 01 01 07 00 61 62 00 63 64 00 F2"},
      {"LogIn without texts", Built(LogInFrame(0xBEEF, "", "")), "F1 0A 00 01 01 EF BE 00 00 F2"},
      {"ForceDisconnect", Built(ForceDisconnectFrame()), "F1 06 00 02 01 F2"},
      {"Dummy", Built(DummyFrame()), "F1 06 00 03 01 F2"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Both sides go through peers::Hex so that a mismatch prints as readable hex.
    EXPECT_EQ(peers::Hex(c.built), peers::Hex(Hex(c.wire)));
  }
}

TEST(BillingRequestTest, AMissingTextOrOneBeyondAFrameMakesTheLoginUnsendable) {
  // A null text is an error of its own, unlike an empty text, which the frame test above encodes
  // as a lone 00.
  EXPECT_EQ(LogInFrame(1, nullptr, "pw").problem(), base::FrameWriter::Problem::kMissingData);
  const std::string huge(5000, 'u');
  EXPECT_EQ(LogInFrame(1, huge.c_str(), "pw").problem(), base::FrameWriter::Problem::kTooLong);
}

// What the handler saw after each read, and whether the stream broke.
struct Outcome {
  // The handler's whole call list is copied after each read, so each entry holds every call up to
  // that read, not only the new ones.
  std::vector<Calls> after_read;
  // Set when Cut answers anything but kOk. From then on no more bytes are appended, but each later
  // read still adds an entry.
  bool broken = false;
};

// Reads as the socket window makes them: each at most 4096 bytes into the
// buffer's free room, then a cut and the frames handed on in order.
Outcome Feed(const std::vector<Bytes>& reads) {
  RecordingBillingHandler handler;
  BillingAssembler received;
  Outcome outcome;
  for (const Bytes& read : reads) {
    for (std::size_t at = 0; at < read.size() && !outcome.broken;) {
      // Each slice is the smallest of the read limit, the assembler's free room and what is left
      // of this read. A long read is therefore appended in several slices, each cut and dispatched
      // before the next.
      const std::size_t size = std::min({kMaxReadSize, received.FreeSize(), read.size() - at});
      EXPECT_GT(size, 0u) << "no room left for a read";
      // Zero means a full buffer that Cut could not empty; breaking here stops the loop from
      // spinning forever.
      if (size == 0) break;
      received.Append(read.data() + at, size);
      at += size;
      base::FrameList frames;
      // Frames cut before a break are still dispatched below, so calls from them show even when
      // the stream is broken.
      outcome.broken = received.Cut(&frames) != BillingAssembler::CutResult::kOk;
      for (std::size_t i = 0; i < frames.size(); ++i) DispatchBillingFrame(frames.frame(i), frames.length(i), handler);
    }
    outcome.after_read.push_back(handler.calls);
  }
  return outcome;
}

TEST(BillingReceiveTest, ServerStreamsBecomeHandlerCallsInWireOrder) {
  // The result is one byte and the billing id four, so a LoginResult carries five field bytes.
  const Bytes login = Hex("F1 0B 00 01 01 00 E8 03 00 00 F2");  // result 0, billing id 1000
  const Bytes notice = peers::NoticeFrame(2);
  const Bytes ping = peers::PingFrame();
  const std::string kLogin = "LoginResult(0,1000)";
  // Four bytes end inside the id, and five are start, length and id with no field, so both wait
  // for more. One byte a read hands nothing on until the sixth byte ends the Ping. A Notice code
  // is a single byte, so {0, 9, 9, 9} gives Notice(0), and short or unknown frames are dropped
  // without breaking the stream.
  const struct {
    const char* name;
    std::vector<Bytes> reads;
    std::vector<Calls> after_read;
  } kCases[] = {
      {"one LoginResult", {login}, {{kLogin}}},
      {"split over two reads", {Bytes(login.begin(), login.begin() + 4), Bytes(login.begin() + 4, login.end())},
       {{}, {kLogin}}},
      {"five bytes wait for the next read", {Bytes(notice.begin(), notice.begin() + 5), Bytes(notice.begin() + 5, notice.end())},
       {{}, {"Notice(2)"}}},
      {"a Ping and a Notice in one read", {peers::Concat({ping, notice})}, {{"Ping()", "Notice(2)"}}},
      {"one byte a read", {Bytes{ping[0]}, Bytes{ping[1]}, Bytes{ping[2]}, Bytes{ping[3]}, Bytes{ping[4]}, Bytes{ping[5]}},
       {{}, {}, {}, {}, {}, {"Ping()"}}},
      {"an unknown id is passed over", {peers::Concat({peers::MessageFrame(0x0999, {1, 2, 3}), ping})}, {{"Ping()"}}},
      {"an id next to the three messages", {peers::MessageFrame(0x0104, {})}, {{}}},
      {"a LoginResult short of its billing id is dropped",
       {peers::Concat({peers::MessageFrame(0x0101, {0, 0xE8}), ping})}, {{"Ping()"}}},
      {"a Notice without its code is dropped", {peers::Concat({peers::MessageFrame(0x0102, {}), notice})},
       {{"Notice(2)"}}},
      {"start and end bytes are not examined", {Hex("00 07 00 02 01 01 00")}, {{"Notice(1)"}}},
      {"fields beyond the message are passed over", {peers::MessageFrame(0x0102, {0, 9, 9, 9})}, {{"Notice(0)"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Feed(c.reads);
    EXPECT_FALSE(outcome.broken);
    EXPECT_EQ(outcome.after_read, c.after_read);
  }
}

TEST(BillingReceiveTest, ALengthNoFrameCanHaveBreaksTheStreamAfterTheFramesBeforeIt) {
  const Bytes ping = peers::PingFrame();
  // Lengths 0, 1 and 5 are below the six bytes of a frame with no fields, and 8193 and 0xFFFF are
  // lengths no frame can have.
  for (std::uint16_t length : {0, 1, 5, 8193, 0xFFFF}) {
    SCOPED_TRACE(length);
    // Stale bytes of a real frame follow the bad length: none may be read.
    const Outcome outcome = Feed({peers::Concat({ping, peers::FrameWithLength(length, {0x03, 0x01}), ping})});
    EXPECT_TRUE(outcome.broken);
    // Only the Ping before the bad length is delivered; the Ping after it never is, since Feed
    // stops appending once the stream is broken.
    EXPECT_EQ(outcome.after_read.back(), Calls{"Ping()"});
  }
}

TEST(BillingReceiveTest, AFrameAsLongAsTheReceiveBufferArrivesOverSeveralReads) {
  // Five header bytes plus these fields plus the end byte make a frame exactly filling the buffer,
  // which Feed must append in several slices before it can be cut.
  Bytes fields(kReceiveBufferSize - 6, 0xAB);
  fields[0] = 4;  // result 4
  // Bytes 1 to 4 are 01 02 03 04, read little-endian as 0x04030201 = 67305985; the 0xAB filler
  // after them is passed over.
  for (int i = 1; i <= 4; ++i) fields[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  const Bytes frame = peers::MessageFrame(0x0101, fields);
  ASSERT_EQ(frame.size(), kReceiveBufferSize);
  // The Ping in the second read shows the buffer takes frames again once the full-size frame has
  // been cut.
  const Outcome outcome = Feed({frame, peers::PingFrame()});
  EXPECT_FALSE(outcome.broken);
  EXPECT_EQ(outcome.after_read.back(), (Calls{"LoginResult(4,67305985)", "Ping()"}));
}

TEST(BillingReceiveTest, ALoginResultCutAtEveryLengthIsRefusedUntilItsLastFieldByte) {
  // result 3, billing id 0x04030201: five field bytes between the id and the end byte.
  const Bytes fields = {3, 1, 2, 3, 4};
  // kept runs from 0 to 5, so every truncation is tried, down to a frame with no fields, before
  // the whole frame.
  for (std::size_t kept = 0; kept <= fields.size(); ++kept) {
    SCOPED_TRACE(kept);
    const Bytes frame = peers::MessageFrame(BillingMsgId::kLoginResult, Bytes(fields.begin(), fields.begin() + kept));
    RecordingBillingHandler handler;
    // Dispatch is called directly, without an assembler, so only its own length checks decide.
    const DispatchResult result = DispatchBillingFrame(frame.data(), frame.size(), handler);
    if (kept < fields.size()) {
      EXPECT_EQ(result, DispatchResult::kTooShort);
      EXPECT_TRUE(handler.calls.empty());
    } else {
      EXPECT_EQ(result, DispatchResult::kDelivered);
      EXPECT_EQ(handler.calls, Calls{"LoginResult(3,67305985)"});
    }
  }
  // Bytes behind the fields are not looked at; a frame shorter than any frame is refused.
  RecordingBillingHandler handler;
  // The first five field bytes give result 0 and billing id 1; the trailing 9s change nothing.
  const Bytes longer = peers::MessageFrame(BillingMsgId::kLoginResult, {0, 1, 0, 0, 0, 9, 9});
  EXPECT_EQ(DispatchBillingFrame(longer.data(), longer.size(), handler), DispatchResult::kDelivered);
  // Start, length 05 00 and id with no end byte: one byte below the six of the smallest frame.
  const Bytes header_only = {0xF1, 0x05, 0x00, 0x01, 0x01};
  EXPECT_EQ(DispatchBillingFrame(header_only.data(), header_only.size(), handler), DispatchResult::kTooShort);
  // Only the longer frame reached the handler.
  EXPECT_EQ(handler.calls, Calls{"LoginResult(0,1)"});
}

}  // namespace
}  // namespace murrel
