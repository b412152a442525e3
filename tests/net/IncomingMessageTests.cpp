// Every incoming message decoded into the right handler call with the right
// arguments, and every way a message can be too short for its fields.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "IncomingCases.h"
#include "RecordingHandler.h"
#include "corvant/ProtocolMsgIds.h"

namespace corvant {
namespace {

using peers::Bytes;
using peers::MessageFrame;
using testing::CaseNamed;
using testing::Decode;
using testing::IncomingCase;
using testing::IncomingCases;
using testing::Oracle;
using testing::OracleMessage;
using testing::OracleOptions;

// The cases must follow kIncomingIds one for one, and each id's slot must equal its index plus
// kFirstMessageSlot, so the slot numbers leave no gaps.
TEST(IncomingMessageTest, TheTableCoversEveryIncomingIdInSlotOrder) {
  const std::vector<IncomingCase>& cases = IncomingCases();
  ASSERT_EQ(cases.size(), kIncomingCount);
  for (std::size_t i = 0; i < kIncomingCount; ++i) {
    EXPECT_EQ(cases[i].id, kIncomingIds[i]) << "slot " << i + kFirstMessageSlot;
    EXPECT_EQ(SlotOfIncoming(cases[i].id), static_cast<int>(i) + kFirstMessageSlot);
  }
}

TEST(IncomingMessageTest, EveryMessageReachesItsOperationWithItsArguments) {
  for (const IncomingCase& c : IncomingCases()) {
    SCOPED_TRACE(c.name);
    // Oracle supplies both the field bytes to send and the argument text the call must show, so
    // each case is checked against its own expected call.
    const OracleMessage message = Oracle(c);
    EXPECT_EQ(Decode(MessageFrame(c.id, message.fields), DispatchResult::kDelivered),
              std::vector<std::string>{c.name + message.arguments});
  }
}

TEST(IncomingMessageTest, AnEmptyListArrivesAsCountZeroWithNullArrays) {
  int lists = 0;
  for (const IncomingCase& c : IncomingCases()) {
    // Only field descriptions containing '{' have lists. Exactly ten such cases are expected, so
    // adding or losing a list changes the count.
    if (std::string(c.fields).find('{') == std::string::npos) continue;
    SCOPED_TRACE(c.name);
    ++lists;
    // Zero entries. The call must then show null for the array, not a pointer to empty storage.
    const OracleMessage message = Oracle(c, OracleOptions{0, 3});
    const std::vector<std::string> calls = Decode(MessageFrame(c.id, message.fields), DispatchResult::kDelivered);
    ASSERT_EQ(calls, std::vector<std::string>{c.name + message.arguments});
    EXPECT_NE(calls[0].find(",null"), std::string::npos);
  }
  EXPECT_EQ(lists, 10);
}

TEST(IncomingMessageTest, ListsOfEveryLengthTheirCountAllowsArriveWhole) {
  // Around the room a list keeps in place (as many entries as a one-byte
  // count gives) and beyond it for a two-byte count.
  const std::size_t byte_counts[] = {1, 8, 9, 254, 255};
  const std::size_t word_counts[] = {255, 256, 1000};
  for (const IncomingCase& c : IncomingCases()) {
    const std::string fields = c.fields;
    if (fields.find('{') == std::string::npos) continue;
    // Cases whose fields mention count16 get the two-byte counts, which go beyond 255 entries. All
    // other cases get the one-byte counts.
    const bool word_count = fields.find("count16") != std::string::npos;
    for (std::size_t entries : word_count ? std::vector<std::size_t>(std::begin(word_counts), std::end(word_counts))
                                          : std::vector<std::size_t>(std::begin(byte_counts), std::end(byte_counts))) {
      SCOPED_TRACE(c.name + (" with " + std::to_string(entries)));
      const OracleMessage message = Oracle(c, OracleOptions{entries, 3});
      EXPECT_EQ(Decode(MessageFrame(c.id, message.fields), DispatchResult::kDelivered),
                std::vector<std::string>{c.name + message.arguments});
    }
  }
}

TEST(IncomingMessageTest, AMessageCutShortAnywhereIsDroppedWithoutACall) {
  for (const IncomingCase& c : IncomingCases()) {
    SCOPED_TRACE(c.name);
    const Bytes fields = Oracle(c).fields;
    // Every prefix from zero bytes up to one byte short must be malformed with no call at all.
    // None may deliver a partly read message.
    for (std::size_t kept = 0; kept < fields.size(); ++kept) {
      const Bytes cut(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(kept));
      EXPECT_TRUE(Decode(MessageFrame(c.id, cut), DispatchResult::kMalformed).empty()) << kept;
    }
  }
}

TEST(IncomingMessageTest, BytesBehindTheLastFieldAreIgnored) {
  const IncomingCase& move = CaseNamed("PCMove");
  const OracleMessage message = Oracle(move);
  // Three extra bytes after the last field change nothing in the call.
  Bytes longer = message.fields;
  longer.insert(longer.end(), {0xAA, 0xBB, 0xCC});
  EXPECT_EQ(Decode(MessageFrame(move.id, longer), DispatchResult::kDelivered),
            std::vector<std::string>{"PCMove" + message.arguments});
}

TEST(IncomingMessageTest, TheDispatcherDecodesEachFrameByItsOwnIdWhateverFrameWasAnnouncedNext) {
  const Bytes move = MessageFrame(CaseNamed("PCMove").id, Oracle(CaseNamed("PCMove")).fields);
  const Bytes chat = MessageFrame(CaseNamed("ChatNormal").id, Oracle(CaseNamed("ChatNormal")).fields);
  const Bytes unknown = MessageFrame(0x010A, {1, 2, 3, 4});
  const Bytes cut = MessageFrame(CaseNamed("PCMove").id, {1, 2});
  struct Step {
    const Bytes* frame;
    const Bytes* announced_next;  // null: none
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // In the second case the announced frame differs from the one actually passed next. The results
  // and calls must still match decoding each frame on its own.
  const Case cases[] = {
      {"each announcing the one that comes", {{&move, &chat}, {&chat, &unknown}, {&unknown, &move}, {&move, &cut},
                                              {&cut, &chat}, {&chat, nullptr}}},
      {"announcing frames that do not come", {{&move, &chat}, {&move, &unknown}, {&chat, &move}, {&unknown, &chat},
                                              {&chat, &move}, {&cut, &move}, {&chat, nullptr}}},
      {"announcing none", {{&chat, nullptr}, {&move, nullptr}, {&chat, nullptr}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RecordingHandler dispatched;
    testing::RecordingHandler one_by_one;
    FrameDispatcher dispatcher;
    for (const Step& step : c.steps) {
      const Bytes& frame = *step.frame;
      // A null announced frame means none was announced.
      const std::uint8_t* next = step.announced_next != nullptr ? step.announced_next->data() : nullptr;
      // Each Dispatch must return the same result as DispatchFrame for the same frame, including
      // for the unknown id and the cut frame.
      EXPECT_EQ(dispatcher.Dispatch(frame.data(), frame.size(), next, dispatched),
                DispatchFrame(frame.data(), frame.size(), one_by_one));
    }
    EXPECT_EQ(dispatched.calls, one_by_one.calls);
    EXPECT_FALSE(dispatched.calls.empty());
  }
}

TEST(IncomingMessageTest, IdsOutsideTheTableProduceNoCall) {
  std::set<std::uint16_t> known(std::begin(kIncomingIds), std::end(kIncomingIds));
  // 0x010A is a request the server never answers; 0x0000 and 0xFFFF are no ids.
  for (std::uint16_t id : {0x010A, 0x0000, 0x0005, 0x0800, 0x0A08, 0xFFFF}) {
    ASSERT_EQ(known.count(id), 0u);
    EXPECT_TRUE(Decode(MessageFrame(id, {1, 2, 3, 4}), DispatchResult::kUnknownId).empty()) << id;
  }
}

TEST(IncomingMessageTest, TheNoticeFrameWithoutFieldsCallsItsOperationOnce) {
  // Start byte, length 6 little-endian, id 0x010B little-endian, end byte: a frame with no fields
  // at all.
  const Bytes frame{0xF1, 0x06, 0x00, 0x0B, 0x01, 0xF2};
  EXPECT_EQ(Decode(frame, DispatchResult::kDelivered), std::vector<std::string>{"CharacterNotice()"});
}

TEST(IncomingMessageTest, StartAndEndBytesAreNotExamined) {
  // Start and end bytes of zero still deliver the message, so only length and id matter.
  const Bytes frame{0x00, 0x06, 0x00, 0x0B, 0x01, 0x00};
  EXPECT_EQ(Decode(frame, DispatchResult::kDelivered), std::vector<std::string>{"CharacterNotice()"});
}

TEST(IncomingMessageTest, MagicNumbersArriveOneHigherAndWrap) {
  // After the count of 3, the bytes come in pairs. The first of each pair arrives one higher,
  // wrapping at 256: 0→1, 255→0, 254→255. The second, 9, 8 and 7, is unchanged.
  const Bytes frame = MessageFrame(0x0108, peers::Wire().u8(3).u8(0).u8(9).u8(255).u8(8).u8(254).u8(7).bytes());
  EXPECT_EQ(Decode(frame, DispatchResult::kDelivered),
            std::vector<std::string>{"CharacterMagicList(3,[1 0 255],[9 8 7])"});
}

TEST(IncomingMessageTest, TheKillerIsACharacterIdForKindZeroAndAnObjectKeyOtherwise) {
  struct Case {
    std::uint16_t id;
    Bytes fields;
    const char* call;
  };
  const Case cases[] = {
      {0x0507, peers::Wire().u32(77).u8(0).u32(0x01020304).bytes(), "PCDeath(77,0,16909060)"},
      {0x0507, peers::Wire().u32(77).u8(1).u16(0x0012).u8(0x34).u8(0x56).bytes(),
       "PCDeath(77,1,1193046)"},
      {0x0608, peers::Wire().key(0x00ABCDEF).u8(2).key(0x00123456).bytes(),
       "NPCDeath(11259375,2,1193046)"},
  };
  for (const Case& c : cases) {
    // Both layouts take nine bytes (4 + 1 + 4), so they differ only in how the killer's four bytes
    // are read.
    EXPECT_EQ(c.fields.size(), 9u);
    EXPECT_EQ(Decode(MessageFrame(c.id, c.fields), DispatchResult::kDelivered),
              std::vector<std::string>{c.call});
  }
}

TEST(IncomingMessageTest, TheLootKeyIsTheThirdArgument) {
  // The key bytes 0x0001, 0x02 and 0x03 arrive as 0x010203 = 66051, the third argument. The fields
  // after them keep their order.
  const Bytes fields = peers::Wire().u8(0).u32(5).u16(0x0001).u8(0x02).u8(0x03).u8(4).u8(5).u8(6)
                           .u8(7).u16(8).u16(9).u32(10).u8(11).bytes();
  EXPECT_EQ(Decode(MessageFrame(0x060B, fields), DispatchResult::kDelivered),
            std::vector<std::string>{"NPCGetLootItem(0,5,66051,4,5,6,7,8,9,10,11)"});
}

TEST(IncomingMessageTest, NamesAndChatLinesOfTheirFullLengthArriveWhole) {
  // 20 and 128 bytes fit the 24-byte name buffer and the 132-byte line buffer, so neither text is
  // cut.
  const std::string name(20, 'n');
  const std::string line(128, 'm');
  const Bytes frame = MessageFrame(0x0301, peers::Wire().u8(1).text(name).text(line).bytes());
  EXPECT_EQ(Decode(frame, DispatchResult::kDelivered),
            std::vector<std::string>{"ChatNormal(1,\"" + name + "\",\"" + line + "\")"});
}

TEST(IncomingMessageTest, OverlongTextsAreCutToTheirBuffersAndTheFieldsBehindStayInPlace) {
  // A 24-byte name buffer keeps 23 bytes, a 132-byte line 131, a list name 20.
  const Bytes chat = MessageFrame(0x0301, peers::Wire().u8(1).text(std::string(40, 'n'))
                                              .text(std::string(300, 'm')).bytes());
  // The line still decodes in full after the cut name, so the name's whole wire length was
  // consumed, not just the 23 bytes kept.
  EXPECT_EQ(Decode(chat, DispatchResult::kDelivered),
            std::vector<std::string>{"ChatNormal(1,\"" + std::string(23, 'n') + "\",\"" +
                                     std::string(131, 'm') + "\")"});

  // Cut to the 23 bytes a name keeps; the u32 9 before it is unaffected.
  const Bytes invite = MessageFrame(0x0801, peers::Wire().u8(0).u32(9).text(std::string(30, 'x')).bytes());
  EXPECT_EQ(Decode(invite, DispatchResult::kDelivered),
            std::vector<std::string>{"PartyInvite(0,9,\"" + std::string(23, 'x') + "\")"});

  // A party list of one entry whose name of 25 bytes is cut to the 20 a list name keeps.
  const Bytes party = MessageFrame(0x0804, peers::Wire().u8(1).u32(1).u8(2).u8(3).u16(4).f32(5).f32(6)
                                              .u16(7).u16(8).u16(9).u16(10).u8(11)
                                              .text(std::string(25, 'p')).bytes());
  EXPECT_EQ(Decode(party, DispatchResult::kDelivered),
            std::vector<std::string>{"PartyList(1,[1],[2],[3],[4],[5],[6],[7],[8],[9],[10],[11],[\"" +
                                     std::string(20, 'p') + "\"])"});
}

TEST(IncomingMessageTest, ACutNeverSplitsADoubleByteCharacter) {
  // 22 ASCII bytes then a two-byte character: the character does not fit the
  // 23 bytes a name keeps, so it goes whole.
  const std::string name = std::string(22, 'a') + "\xB0\xA1" + "b";
  const Bytes frame = MessageFrame(0x0801, peers::Wire().u8(0).u32(9).text(name).bytes());
  EXPECT_EQ(Decode(frame, DispatchResult::kDelivered),
            std::vector<std::string>{"PartyInvite(0,9,\"" + std::string(22, 'a') + "\")"});
}

TEST(IncomingMessageTest, AListCountBeyondTheFrameIsDroppedBeforeAnythingIsAllocated) {
  // 65535 Roc entries claimed, two bytes present.
  const Bytes frame = MessageFrame(0x0109, peers::Wire().u16(0xFFFF).u16(1).bytes());
  EXPECT_TRUE(Decode(frame, DispatchResult::kMalformed).empty());
}

}  // namespace
}  // namespace corvant
