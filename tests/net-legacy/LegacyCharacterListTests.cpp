// The older revision's character list (0x0101): its arrays always hold four
// entries, also for the count 0, and a count above four is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IncomingCases.h"
#include "RecordingHandler.h"

namespace corvant {
namespace {

using peers::Bytes;
using peers::MessageFrame;
using testing::CaseNamed;
using testing::Oracle;
using testing::OracleMessage;
using testing::OracleOptions;
using W = peers::Wire;

// The message's field list, given once and expanded into both the operation's parameters
// (CORVANT_PARAMS) and its arguments (CORVANT_ARGS). It holds one u32 array, seven u8 arrays, nine
// u16 arrays and one name array, with Count8Max4 capping the count at 4.
#define CHARACTER_LIST_FIELDS                                                                             \
  U8(bySuccess), Count8Max4(byTotal), ListU32(pnCharID), ListU8(pbyShape1), ListU8(pbyShape2),            \
      ListU8(pbyShape3), ListU8(pbyShape4), ListU8(pbyShape5), ListU8(pbyShape6), ListU8(pbyShape7),      \
      ListU16(pwPart1), ListU16(pwPart2), ListU16(pwPart3), ListU16(pwPart4), ListU16(pwPart5),           \
      ListU16(pwPart6), ListU16(pwPart7), ListU16(pwPart8), ListU16(pwPart9), ListName(pszName)

// Reads all four entries of every array of the list, whatever the count, the
// way a handler written for the fixed arrays may.
class FixedListProbe : public testing::RecordingHandler {
 public:
  // Per array, its four entries ("0 0 0 0"; names quoted), or "null".
  std::vector<std::string> arrays;

  // Arrays are cleared per call so they show only the latest message; the call is then passed on
  // so it is still recorded in calls.
  void OnProtocolCharactorList(CORVANT_PARAMS(CHARACTER_LIST_FIELDS)) override {
    arrays.clear();
    LookAtEach(CORVANT_ARGS(CHARACTER_LIST_FIELDS));
    RecordingHandler::OnProtocolCharactorList(CORVANT_ARGS(CHARACTER_LIST_FIELDS));
  }

 private:
  // The fold calls LookAt on each argument in order, so arrays follow the field order: 0 the ids,
  // 1 to 7 the u8 arrays, 8 to 16 the u16 arrays, 17 the names.
  template <class... Args>
  void LookAtEach(Args... args) {
    (LookAt(args), ...);
  }
  // bySuccess and byTotal are single bytes and add no entry to arrays.
  void LookAt(std::uint8_t) {}
  template <class T>
  void LookAt(const T* values) {
    std::string text = values == nullptr ? "null" : "";
    // Always four reads whatever the count, so the decoder must supply four entries for every
    // array, also when the count is 0.
    for (int i = 0; values != nullptr && i < 4; ++i) {
      text += (i == 0 ? "" : " ") + std::to_string(values[i]);
    }
    arrays.push_back(text);
  }
  void LookAt(const char* const* names) {
    std::string text = names == nullptr ? "null" : "";
    for (int i = 0; names != nullptr && i < 4; ++i) {
      text += (i == 0 ? "\"" : " \"") + std::string(names[i]) + "\"";
    }
    arrays.push_back(text);
  }
};

// One u32 array, seven u8 arrays and nine u16 arrays; the names are counted separately.
constexpr std::size_t kNumericArrays = 1 + 7 + 9;

// Frames the fields as message 0x0101, checks the dispatch result and returns the calls the probe
// recorded.
std::vector<std::string> Decode(const Bytes& fields, DispatchResult expected, FixedListProbe* probe) {
  const Bytes frame = MessageFrame(0x0101, fields);
  EXPECT_EQ(DispatchFrame(frame.data(), frame.size(), *probe), expected);
  return probe->calls;
}

// One character's fields: id, seven u8, nine u16, name.
W& AddCharacter(W& wire, std::uint32_t id, const std::string& name) {
  // u8 fields 1 to 7 and u16 fields 101 to 109 make each array's first entry show which field
  // filled it.
  wire.u32(id);
  for (int i = 1; i <= 7; ++i) wire.u8(static_cast<std::uint32_t>(i));
  for (int i = 1; i <= 9; ++i) wire.u16(static_cast<std::uint32_t>(100 + i));
  return wire.text(name);
}

TEST(LegacyCharacterListTest, NoCharactersArriveAsCountZeroWithFourEmptyEntriesInEveryArray) {
  FixedListProbe probe;
  std::string empty_arrays;
  // The recorded call lists each of the 18 arrays as empty, while the probe below still reads four
  // zeroed entries from each.
  for (std::size_t i = 0; i < kNumericArrays + 1; ++i) empty_arrays += ",[]";
  EXPECT_EQ(Decode(W().u8(1).u8(0).bytes(), DispatchResult::kDelivered, &probe),
            std::vector<std::string>{"CharactorList(1,0" + empty_arrays + ")"});
  std::vector<std::string> expected(kNumericArrays, "0 0 0 0");
  expected.push_back(R"("" "" "" "")");
  EXPECT_EQ(probe.arrays, expected);
}

TEST(LegacyCharacterListTest, EntriesBehindTheCountAreZeroAndTheirNamesEmpty) {
  FixedListProbe probe;
  W wire;
  wire.u8(0).u8(1);
  AddCharacter(wire, 7001, "Ann");
  ASSERT_EQ(Decode(wire.bytes(), DispatchResult::kDelivered, &probe).size(), 1u);
  ASSERT_EQ(probe.arrays.size(), kNumericArrays + 1);
  EXPECT_EQ(probe.arrays[0], "7001 0 0 0");
  EXPECT_EQ(probe.arrays[1], "1 0 0 0");          // the first u8 array
  EXPECT_EQ(probe.arrays[8], "101 0 0 0");        // the first u16 array
  EXPECT_EQ(probe.arrays[16], "109 0 0 0");       // the last u16 array
  // Only the first name comes from the message; the three padded names are empty strings.
  EXPECT_EQ(probe.arrays[17], R"("Ann" "" "" "")");
}

TEST(LegacyCharacterListTest, FourCharactersFillTheArrays) {
  FixedListProbe probe;
  const OracleMessage message = Oracle(CaseNamed("CharactorList"), OracleOptions{4, 3});
  EXPECT_EQ(Decode(message.fields, DispatchResult::kDelivered, &probe),
            std::vector<std::string>{"CharactorList" + message.arguments});
  ASSERT_EQ(probe.arrays.size(), kNumericArrays + 1);
  // A padded zero entry would show up as " 0", so no array may contain one when four characters
  // are sent.
  for (const std::string& array : probe.arrays) EXPECT_EQ(array.find(" 0"), std::string::npos) << array;
}

TEST(LegacyCharacterListTest, MoreThanFourCharactersAreRefusedWhole) {
  // Each count is followed by that many complete characters, so only the count decides the
  // refusal, and no call is made.
  for (int count : {5, 6, 255}) {
    SCOPED_TRACE(count);
    W wire;
    wire.u8(0).u8(static_cast<std::uint32_t>(count));
    for (int i = 0; i < count; ++i) AddCharacter(wire, 7000 + i, "c" + std::to_string(i));
    FixedListProbe probe;
    EXPECT_TRUE(Decode(wire.bytes(), DispatchResult::kTooManyEntries, &probe).empty());
  }
}

// A count of 4 with three characters sent is malformed; the missing entry is not filled with
// zeros.
TEST(LegacyCharacterListTest, FourCharactersClaimedButThreeSentAreDropped) {
  W wire;
  wire.u8(0).u8(4);
  for (int i = 0; i < 3; ++i) AddCharacter(wire, 7000 + i, "c");
  FixedListProbe probe;
  EXPECT_TRUE(Decode(wire.bytes(), DispatchResult::kMalformed, &probe).empty());
}

}  // namespace
}  // namespace corvant
