// The frame cutter, the request frame builder and the pending-send buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameAssembler.h"
#include "FrameBuilder.h"
#include "Outbox.h"
#include "Wire.h"

namespace corvant {
namespace {

using peers::Bytes;
using peers::FrameWithLength;
using peers::MessageFrame;

// Copies each listed frame, through its pointer and length, into bytes of its own, so results can
// be compared with the expected frames by value.
std::vector<Bytes> Frames(const FrameList& list) {
  std::vector<Bytes> frames;
  for (std::size_t i = 0; i < list.size(); ++i) {
    frames.emplace_back(list.frame(i), list.frame(i) + list.length(i));
  }
  return frames;
}

// Appends the bytes in pieces of `piece` bytes, cutting after each.
std::vector<Bytes> CutInPieces(const Bytes& stream, std::size_t piece, FrameAssembler* assembler) {
  FrameList list;
  // The last piece may be shorter than `piece`: for example a 10-byte stream cut in pieces of 4 is
  // appended as 4, 4 and 2 bytes.
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    const std::size_t n = std::min(piece, stream.size() - at);
    // Each piece must be taken whole, and each cut must succeed. The list gathers frames across
    // all the cuts, which is why a single list can hold every frame at the end.
    EXPECT_EQ(assembler->Append(stream.data() + at, n), n);
    EXPECT_EQ(assembler->Cut(&list), FrameAssembler::CutResult::kOk);
  }
  return Frames(list);
}

// a is 23 bytes (17 of payload plus 6 of frame), so pieces of 23 and 24 end just at and just past
// its last byte. A piece of 1 completes every frame at a separate cut.
TEST(FrameAssemblerTest, FramesComeOutWholeHoweverTheStreamIsSplit) {
  const Bytes a = MessageFrame(0x0501, Bytes(17, 0x11));
  const Bytes b = MessageFrame(0x010B, {});
  const Bytes c = MessageFrame(0x0301, Bytes(300, 0x33));
  const Bytes stream = peers::Concat({a, b, c});
  for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{23},
                            std::size_t{24}, stream.size()}) {
    SCOPED_TRACE(piece);
    FrameAssembler assembler;
    EXPECT_EQ(CutInPieces(stream, piece, &assembler), (std::vector<Bytes>{a, b, c}));
    // When the stream ends on a frame boundary, nothing is left held.
    EXPECT_EQ(assembler.held(), 0u);
  }
}

// 2730 frames of 6 bytes make 16380 bytes, just under the 16384-byte capacity, so they are taken
// in one append and cut in one pass.
TEST(FrameAssemblerTest, OneReadMayHoldThousandsOfFrames) {
  Bytes stream;
  for (int i = 0; i < 2730; ++i) {
    const Bytes frame = MessageFrame(0x010B, {});
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  FrameAssembler assembler;
  ASSERT_EQ(assembler.Append(stream.data(), stream.size()), stream.size());
  FrameList list;
  EXPECT_EQ(assembler.Cut(&list), FrameAssembler::CutResult::kOk);
  EXPECT_EQ(list.size(), 2730u);
  EXPECT_EQ(assembler.held(), 0u);
}

TEST(FrameAssemblerTest, AnIncompleteFrameWaitsForItsLastByte) {
  const Bytes frame = MessageFrame(0x0402, {1, 2, 3, 4});
  FrameAssembler assembler;
  FrameList list;
  // One byte short: the frame stays held and is not listed until its last byte arrives.
  assembler.Append(frame.data(), frame.size() - 1);
  EXPECT_EQ(assembler.Cut(&list), FrameAssembler::CutResult::kOk);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(assembler.held(), frame.size() - 1);
  assembler.Append(&frame.back(), 1);
  EXPECT_EQ(assembler.Cut(&list), FrameAssembler::CutResult::kOk);
  EXPECT_EQ(Frames(list), std::vector<Bytes>{frame});
}

// What a pass of HandEach handed on: each frame, and the frame it announced
// as the next one.
struct HandedFrame {
  // A copy of the frame's bytes, made during the pass.
  Bytes frame;
  // Where the frame lay in the assembler's buffer, so it can be checked against the `next` pointer
  // announced by the frame before it.
  const std::uint8_t* at;
  // The start of the following frame as the pass announced it; null when the following frame is
  // not yet complete.
  const std::uint8_t* next;
};

template <class Stop>
std::vector<HandedFrame> HandOn(FrameAssembler* assembler, FrameAssembler::CutResult expected, Stop stop) {
  std::vector<HandedFrame> handed;
  // The callback answers whether the pass should go on. Answering false once `stop` holds ends the
  // pass with kStopped.
  EXPECT_EQ(assembler->HandEach([&](const std::uint8_t* frame, std::size_t length, const std::uint8_t* next) {
    handed.push_back({Bytes(frame, frame + length), frame, next});
    return !stop(handed.size());
  }),
            expected);
  return handed;
}

std::vector<Bytes> FramesOf(const std::vector<HandedFrame>& handed) {
  std::vector<Bytes> frames;
  for (const HandedFrame& h : handed) frames.push_back(h.frame);
  return frames;
}

// Frames handed on as they are cut are not copied: each announces the one
// behind it where it lies, and the partial frame behind them must still come
// out whole after the next read.
TEST(FrameAssemblerTest, FramesHandedOnInPlaceAnnounceTheNextAndLeaveAPartialFrameForTheNextRead) {
  const Bytes a = MessageFrame(0x0501, Bytes(40, 0x11));
  const Bytes b = MessageFrame(0x010B, {});
  const Bytes c = MessageFrame(0x0301, Bytes(30, 0x22));
  const Bytes stream = peers::Concat({a, b, c});
  // a is 46 bytes and b is 6, so this first read is 62 bytes: a and b whole, plus the first 10 of
  // c's 36 bytes.
  const std::size_t first_read = a.size() + b.size() + 10;
  FrameAssembler assembler;
  ASSERT_EQ(assembler.Append(stream.data(), first_read), first_read);
  auto never = [](std::size_t) { return false; };
  std::vector<HandedFrame> handed = HandOn(&assembler, FrameAssembler::CutResult::kOk, never);
  ASSERT_EQ(FramesOf(handed), (std::vector<Bytes>{a, b}));
  EXPECT_EQ(handed[0].next, handed[1].at);
  EXPECT_EQ(handed[1].next, nullptr);  // c has not all arrived
  EXPECT_EQ(assembler.held(), 10u);
  // Only the partial frame still takes room, so everything else in the buffer is free for the next
  // read.
  EXPECT_EQ(assembler.FreeSize(), FrameAssembler::kCapacity - 10);

  const std::size_t rest = stream.size() - first_read;
  ASSERT_EQ(assembler.Append(stream.data() + first_read, rest), rest);
  handed = HandOn(&assembler, FrameAssembler::CutResult::kOk, never);
  EXPECT_EQ(FramesOf(handed), std::vector<Bytes>{c});
  EXPECT_EQ(assembler.held(), 0u);
}

// A handler may stop the pass, or reset the buffer under it (a connection
// replaced during a call): nothing behind is handed on, and a reset buffer
// is left as the reset made it.
TEST(FrameAssemblerTest, AHandlerThatStopsOrResetsEndsThePassAtItsFrame) {
  const Bytes a = MessageFrame(0x0501, {1});
  const Bytes b = MessageFrame(0x0502, {2});
  const Bytes c = MessageFrame(0x0503, {3});
  const Bytes stream = peers::Concat({a, b, c});

  FrameAssembler stopped;
  stopped.Append(stream.data(), stream.size());
  // The pass stops after the second frame, so c (7 bytes) stays held for a later pass.
  const auto at_second = [](std::size_t handed) { return handed == 2; };
  EXPECT_EQ(FramesOf(HandOn(&stopped, FrameAssembler::CutResult::kStopped, at_second)),
            (std::vector<Bytes>{a, b}));
  EXPECT_EQ(stopped.held(), c.size());

  FrameAssembler reset;
  reset.Append(stream.data(), stream.size());
  std::vector<Bytes> handed;
  EXPECT_EQ(reset.HandEach([&](const std::uint8_t* frame, std::size_t length, const std::uint8_t*) {
    handed.emplace_back(frame, frame + length);
    // Resetting during the call ends the pass at once. The buffer keeps the reset's empty state
    // rather than being left partly consumed.
    reset.Reset();
    return true;
  }),
            FrameAssembler::CutResult::kStopped);
  EXPECT_EQ(handed, std::vector<Bytes>{a});
  EXPECT_EQ(reset.held(), 0u);
  EXPECT_EQ(reset.FreeSize(), FrameAssembler::kCapacity);
}

TEST(FrameAssemblerTest, AFrameAsLargeAsTheBufferIsAccepted) {
  // A payload of kCapacity − 6 plus the six frame bytes fills the buffer exactly. Delivered in
  // pieces of 4000, it is still accepted as one frame.
  const Bytes frame = MessageFrame(0x0304, Bytes(FrameAssembler::kCapacity - 6, 'x'));
  ASSERT_EQ(frame.size(), FrameAssembler::kCapacity);
  FrameAssembler assembler;
  EXPECT_EQ(CutInPieces(frame, 4000, &assembler), std::vector<Bytes>{frame});
}

TEST(FrameAssemblerTest, ALengthNoFrameCanHaveStopsTheStreamAfterTheGoodFrames) {
  const Bytes good = MessageFrame(0x0403, {7});
  // 0, 1 and 5 are shorter than a frame's six bytes, and 16385 and 0xFFFF exceed the capacity.
  // Each is reported through bad_length, and the good frame cut before it is still listed.
  for (std::uint16_t length : {0, 1, 5, 16385, 0xFFFF}) {
    SCOPED_TRACE(length);
    const Bytes stream = peers::Concat({good, FrameWithLength(length, {0x01, 0x05, 9, 9, 9})});
    FrameAssembler assembler;
    FrameList list;
    assembler.Append(stream.data(), stream.size());
    EXPECT_EQ(assembler.Cut(&list), FrameAssembler::CutResult::kBadLength);
    EXPECT_EQ(assembler.bad_length(), length);
    EXPECT_EQ(Frames(list), std::vector<Bytes>{good});
  }
}

TEST(FrameAssemblerTest, TheBufferNeverTakesMoreThanItHolds) {
  FrameAssembler assembler;
  // A frame announcing the largest length, arriving in full and beyond.
  const Bytes huge = FrameWithLength(16384, Bytes(20000, 0));
  // Append takes only what fits, kCapacity bytes, and reports that count. The rest stays with the
  // caller.
  EXPECT_EQ(assembler.Append(huge.data(), huge.size()), FrameAssembler::kCapacity);
  EXPECT_EQ(assembler.FreeSize(), 0u);
  FrameList list;
  // The announced 16384-byte frame is complete within the bytes that were taken, so cutting it
  // frees the whole buffer again.
  EXPECT_EQ(assembler.Cut(&list), FrameAssembler::CutResult::kOk);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(assembler.FreeSize(), FrameAssembler::kCapacity);
}

TEST(FrameBuilderTest, APayloadOf4092BytesMakesAFrameOf4096) {
  FrameBuilder builder(0x0301);
  builder.Text(std::string(4089, 't').c_str());  // id 2 + text 4089 + NUL 1 = 4092
  ASSERT_EQ(builder.problem(), FrameBuilder::Problem::kNone);
  std::size_t length = 0;
  const std::uint8_t* frame = builder.Finish(&length);
  EXPECT_EQ(length, 4096u);
  // The length field is little-endian in bytes 1 and 2, and the frame's last byte is 0xF2.
  EXPECT_EQ(frame[1] | (frame[2] << 8), 4096);
  EXPECT_EQ(frame[4095], 0xF2);
}

TEST(FrameBuilderTest, FieldsBeyondOneFrameOrMissingDataMakeTheRequestUnsendable) {
  FrameBuilder too_long(0x0301);
  // 2 + 4090 + 1 = 4093, one byte past the 4092 a payload may hold.
  too_long.Text(std::string(4090, 't').c_str());
  EXPECT_EQ(too_long.problem(), FrameBuilder::Problem::kTooLong);

  FrameBuilder no_text(0x0302);
  no_text.Text("to");
  // A null text after a valid one still makes the whole request unsendable.
  no_text.Text(nullptr);
  EXPECT_EQ(no_text.problem(), FrameBuilder::Problem::kMissingData);

  FrameBuilder no_list(0x0103);
  no_list.ByteCount(3);
  no_list.Bytes(nullptr);
  EXPECT_EQ(no_list.problem(), FrameBuilder::Problem::kMissingData);

  FrameBuilder empty_list(0x0103);
  empty_list.ByteCount(0);
  // A count of 0 with a null array is accepted: with no entries there is nothing to read.
  empty_list.Bytes(nullptr);
  EXPECT_EQ(empty_list.problem(), FrameBuilder::Problem::kNone);
}

TEST(OutboxTest, BytesLeaveInOrderAndAFrameThatWouldOverflowIsRefusedWhole) {
  Outbox outbox;
  const Bytes a(40000, 'a');
  const Bytes b(20000, 'b');
  const Bytes c(10000, 'c');
  EXPECT_TRUE(outbox.Add(a.data(), a.size()));
  EXPECT_TRUE(outbox.Add(b.data(), b.size()));
  // 60000 bytes are already waiting, and c would bring the total to 70000. It is refused whole,
  // and size stays 60000.
  EXPECT_FALSE(outbox.Add(c.data(), c.size()));
  EXPECT_EQ(outbox.size(), 60000u);
  // 20001 bytes remain: the last 'a' and then all of b.
  outbox.Consume(39999);
  EXPECT_EQ(outbox.data()[0], 'a');
  EXPECT_EQ(outbox.data()[1], 'b');
  // After consuming, c fits again, which brings the total to 30001 bytes.
  EXPECT_TRUE(outbox.Add(c.data(), c.size()));
  outbox.Consume(20001);
  EXPECT_EQ(outbox.size(), 10000u);
  EXPECT_EQ(outbox.data()[0], 'c');
  outbox.Consume(10000);
  EXPECT_TRUE(outbox.empty());
}

}  // namespace
}  // namespace corvant
