// Where a typed line goes: chat of each kind, emotes and the operator
// commands, checked by the exact requests the server receives.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Camera.h"
#include "ChatLineTestSupport.h"
#include "DemoLevels.h"
#include "SubLogicList.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "character/EntChar.h"
#include "platform/sys/profile.h"
#include "play/MotionName.h"
#include "sublogic/SubAutoCreate.h"
#include "sublogic/SubPosLog.h"

namespace {

using peers::Wire;

// Request ids as the recorded frames carry them; kEnter is also the entry request that
// EnterVillage waits for, and /SetPos sends it too.
constexpr std::uint16_t kNotify = 0x0001;
constexpr std::uint16_t kForceLogout = 0x0002;
constexpr std::uint16_t kShutUp = 0x0003;
constexpr std::uint16_t kSpawnNpc = 0x0004;
constexpr std::uint16_t kEnter = 0x0201;
// On the valley's north-west hill, beyond the window drawn around the village.
constexpr float kFarX = 160.0f;
constexpr float kFarZ = 600.0f;
constexpr std::uint16_t kNormal = 0x0301;
constexpr std::uint16_t kWhisper = 0x0302;
constexpr std::uint16_t kShout = 0x0303;
constexpr std::uint16_t kParty = 0x0305;
// The emote request carries only one byte, the motion number.
constexpr std::uint16_t kMotion = 0x0508;
constexpr std::uint16_t kShopList = 0x0703;

// "안녕하세요" and "점검 중" in CP949.
const std::string kHangulHello = "\xBE\xC8\xB3\xE7\xC7\xCF\xBC\xBC\xBF\xE4";
const std::string kHangulNotice = "\xC1\xA1\xB0\xCB \xC1\xDF";

// One typed line; `what` names it in a failure message.
struct RouteCase {
  const char* what;
  std::string line;
  std::optional<peers::Bytes> request;  // none: nothing is sent
};

// A request whose only field is the text as Wire writes it; chat and the one-argument operator
// commands use this shape.
peers::Bytes Text(std::uint16_t id, const std::string& text) { return RequestFrame(id, Wire().text(text)); }

// Runs the lines in order and checks that exactly the expected requests
// arrived, in order, each named by its case in a failure.
void ExpectRoutes(ChatLineTest* test, const std::vector<RouteCase>& cases,
                  const std::function<void(const std::string&)>& type,
                  const std::function<std::vector<SentFrame>(size_t)>& sent) {
  // Only cases that expect a request take a slot, so a line that should send nothing but does
  // shows up as an extra frame at the end.
  std::vector<const RouteCase*> sending;
  for (const RouteCase& c : cases) {
    type(c.line);
    if (c.request) sending.push_back(&c);
  }
  // sent is told how many to wait for so it can stop once they have arrived.
  const std::vector<SentFrame> frames = sent(sending.size());
  // Bytes are compared as hex strings so a failure prints them readably; the loop is bounded by
  // both sizes so a short or long list never indexes out of range.
  for (size_t i = 0; i < sending.size() && i < frames.size(); ++i) {
    EXPECT_EQ(peers::Hex(frames[i].bytes), peers::Hex(*sending[i]->request)) << sending[i]->what;
  }
  EXPECT_EQ(frames.size(), sending.size()) << "requests beyond or short of the expected ones";
  for (size_t i = sending.size(); i < frames.size(); ++i) ADD_FAILURE() << "unexpected " << peers::Hex(frames[i].bytes);
  (void)test;
}

// Expect types each case through Type and collects what went out through SentSinceEntry.
class ChatLineRoutingTest : public ChatLineTest {
 protected:
  void Expect(const std::vector<RouteCase>& cases) {
    ExpectRoutes(
        this, cases, [this](const std::string& line) { Type(line); },
        [this](size_t n) { return SentSinceEntry(n); });
  }
};

TEST_F(ChatLineRoutingTest, EachPrefixGoesToItsRequest) {
  EnterVillage();
  const std::string longLine(300, 'x');
  // The whisper sends the target and the rest of the line as two texts, so "@Tobin hi" gives
  // "Tobin" and " hi" with its blank; "!" alone still shouts with an empty text.
  Expect({
      {"normal chat", "Hello there", Text(kNormal, "Hello there")},
      {"Hangul chat stays CP949", kHangulHello, Text(kNormal, kHangulHello)},
      {"a long line is sent whole", longLine, Text(kNormal, longLine)},
      {"shout", "!Anyone near the well?", Text(kShout, "Anyone near the well?")},
      {"the shout prefix alone shouts nothing", "!", Text(kShout, "")},
      {"party chat", "+ready", Text(kParty, "ready")},
      {"whisper", "@Tobin hi", RequestFrame(kWhisper, Wire().text("Tobin").text(" hi"))},
      {"emote known to the description and [Convert]", "*wave", RequestFrame(kMotion, Wire().u8(3))},
      {"emote word the description does not know", "*dance", std::nullopt},
      {"a line of one blank", " ", std::nullopt},
      {"an empty line", "", std::nullopt},
      {"the command word without the prefix is chat", "Msg Hello", Text(kNormal, "Msg Hello")},
  });
}

// The wire number of the emote's motion is read from [Convert] each time and
// goes as its low byte; a motion it gives no number goes as motion 0.
TEST_F(ChatLineRoutingTest, AnEmoteSendsTheLowByteOfItsWireNumberAndZeroWithoutOne) {
  EnterVillage();
  const struct {
    const char* what;
    std::optional<std::string> number;  // none: the key is missing
    std::uint8_t sent;
  } cases[] = {
      {"a number", "7", 7},       {"no key", std::nullopt, 0}, {"a word", "wave", 0},
      {"beyond a byte", "300", 44}, {"below zero", "-1", 255},
  };
  // The options of the base directory, whatever the current one is now.
  const std::string options = PathOf(motion_name::kFile);
  std::vector<RouteCase> expected;
  // The key is written or removed before each line, so every line reads its own value: "300" sends
  // 300 - 256 = 44, "-1" sends its low byte 255, and "wave" is no number and sends 0.
  for (const auto& c : cases) {
    if (c.number) {
      ASSERT_TRUE(plat::sys::WriteProfileString(options, motion_name::kSection, "ISelCh", *c.number));
    } else {
      ASSERT_TRUE(plat::sys::RemoveProfileKey(options, motion_name::kSection, "ISelCh"));
    }
    Type("*wave");
    expected.push_back({c.what, "*wave", RequestFrame(kMotion, Wire().u8(c.sent))});
  }
  // The lines were already typed in the loop, so the typing function does nothing and only the
  // comparison runs.
  ExpectRoutes(
      this, expected, [](const std::string&) {}, [this](size_t n) { return SentSinceEntry(n); });
}

TEST_F(ChatLineRoutingTest, OperatorCommandsSendTheirRequests) {
  EnterVillage();
  // These work because SetUp switched operator commands on. SpawnNPC packs a u32, a u8 count and
  // four u16 fields, so a count of 300 sends nothing; /Shop reads a leading number, and a word or
  // an empty argument sends 0.
  Expect({
      {"Msg", "/Msg Hello", Text(kNotify, "[Notice]Hello")},
      {"notice word in CP949", "/\xB0\xF8\xC1\xF6 " + kHangulNotice,
       Text(kNotify, "[\xB8\xDE\xBD\xC3\xC1\xF6]" + kHangulNotice)},
      {"a command without its blank", "/Msg", std::nullopt},
      {"letter case counts", "/msg Hello", std::nullopt},
      {"unknown word", "/Teleport 1", std::nullopt},
      {"force logout", "/ForceLogOut Tobin", Text(kForceLogout, "Tobin")},
      {"shouts off", "/ShoutOnOff Off", RequestFrame(kShutUp, Wire().u8(1))},
      {"shouts on", "/ShoutOnOff On", RequestFrame(kShutUp, Wire().u8(0))},
      {"shout switch in lower case", "/ShoutOnOff off", std::nullopt},
      {"spawn with six numbers", "/SpawnNPC 7 2 0 360 215 5",
       RequestFrame(kSpawnNpc, Wire().u32(7).u8(2).u16(0).u16(360).u16(215).u16(5))},
      {"spawn with five numbers", "/SpawnNPC 7 2 0 360 215", std::nullopt},
      {"spawn count beyond a byte", "/SpawnNPC 7 300 0 360 215 5", std::nullopt},
      {"spawn with a word", "/SpawnNPC 7 2 0 x 215 5", std::nullopt},
      {"shop by number", "/Shop 1", RequestFrame(kShopList, Wire().u16(1))},
      {"shop number before other text", "/Shop 12 left", RequestFrame(kShopList, Wire().u16(12))},
      {"shop with a word", "/Shop left", RequestFrame(kShopList, Wire().u16(0))},
      {"shop beyond the wire's 16 bits", "/Shop 70000", std::nullopt},
      {"shop below zero", "/Shop -1", std::nullopt},
      {"shop with a trailing blank", "/Shop ", RequestFrame(kShopList, Wire().u16(0))},
      {"shop without the blank", "/Shop", std::nullopt},
      {"the dark stalker switch", "/SetDarkStalker On", std::nullopt},
  });
  // The last shop line that sent a request is "/Shop " with 0, so the panel shows shop 0.
  EXPECT_TRUE(play_->GetShopPanel().IsOpen());
  EXPECT_EQ(play_->GetShopPanel().GetShopId(), 0u) << "the shop last typed is the one open";
}

TEST_F(ChatLineRoutingTest, WithOperatorCommandsOffNothingIsCarriedOut) {
  EnterVillage();
  SvrEnv::GetInst()->m_bOpON = false;
  Expect({
      {"Msg", "/Msg Hello", std::nullopt},
      {"force logout", "/ForceLogOut Tobin", std::nullopt},
      {"shouts off", "/ShoutOnOff Off", std::nullopt},
      {"spawn", "/SpawnNPC 7 2 0 360 215 5", std::nullopt},
      {"shop", "/Shop 1", std::nullopt},
      {"set position", "/SetPos 100.5 200", std::nullopt},
      {"chat still goes", "hi", Text(kNormal, "hi")},
  });
  // Home and PosLog send no request, so their absence is checked in the sub-logic list instead.
  Type("/Home ");
  Type("/PosLog 1");
  EXPECT_EQ(SubLogicList::GetInst()->Find(SubAutoCreate::kName), nullptr);
  EXPECT_EQ(SubLogicList::GetInst()->Find(SubPosLog::kName), nullptr);
}

// CmdStr values too short for a prefix: the lines they would start are
// chat, and nothing is read beyond the value.
TEST_F(ChatLineRoutingTest, ShortCommandStringsLeaveThePrefixesOut) {
  EnterVillage();
  struct Case {
    const char* cmdStr;
    std::string line;
    peers::Bytes request;
  };
  // Read by position as the cases show: the second character starts commands and the third emotes,
  // and a value too short for a position gives no such prefix, so "!#%" makes "%wave" an emote.
  const Case cases[] = {
      {"", "/Msg Hello", Text(kNormal, "/Msg Hello")},
      {"", "*wave", Text(kNormal, "*wave")},
      {"!", "/Msg Hello", Text(kNormal, "/Msg Hello")},
      {"!/", "/Msg Hello", Text(kNotify, "[Notice]Hello")},
      {"!/", "*wave", Text(kNormal, "*wave")},
      {"!#%", "%wave", RequestFrame(kMotion, Wire().u8(3))},
  };
  std::vector<RouteCase> expected;
  for (const Case& c : cases) {
    // The changed command string is put back by TearDown.
    SvrEnv::GetInst()->m_strCmdStr = c.cmdStr;
    Type(c.line);
    expected.push_back({c.cmdStr, c.line, c.request});
  }
  ExpectRoutes(
      this, expected, [](const std::string&) {}, [this](size_t n) { return SentSinceEntry(n); });
}

// The height comes from the land's grid, also for a place far from the part
// of the land drawn around the camera (which knows no height there).
TEST_F(ChatLineRoutingTest, SetPosEntersTheCurrentLandAtTheGroundHeight) {
  EnterVillage();
  SvrLand* land = SvrLand::GetInst();
  const float y = land->Get_Y(100.5f, 200.0f);
  const float farY = land->Get_Y(kFarX, kFarZ);
  ASSERT_GT(farY, 0.0f);
  // The drawn window's height lookup must differ from the grid's here, or the far case could not
  // tell the two sources apart.
  ASSERT_NE(land->Get_NV(kFarX, kFarZ, 20.0f), farY) << "the place must lie outside the drawn window";
  // std::to_string writes six decimals, so this line is "/SetPos 160.000000 600.000000".
  const std::string far = "/SetPos " + std::to_string(kFarX) + " " + std::to_string(kFarZ);
  Expect({
      {"two numbers", "/SetPos 100.5 200",
       RequestFrame(kEnter, Wire().u16(demo_levels::kVillageMap).f32(100.5f).f32(y).f32(200.0f))},
      {"one number", "/SetPos 100.5", std::nullopt},
      {"not a number", "/SetPos nan 3", std::nullopt},
      {"far", far, RequestFrame(kEnter, Wire().u16(demo_levels::kVillageMap).f32(kFarX).f32(farY).f32(kFarZ))},
  });
  // The own character's move target follows the last /SetPos that sent a request, the far one.
  const Vec3D target = Own()->GetMove().GetTarget();
  EXPECT_FLOAT_EQ(target.x, kFarX);
  EXPECT_FLOAT_EQ(target.z, kFarZ);
  EXPECT_FLOAT_EQ(Own()->GetMove().GetTarget().y, farY);
}

TEST_F(ChatLineRoutingTest, HomeAndPositionLogStartAndEndTheirSubLogics) {
  EnterVillage();
  SubLogicList* list = SubLogicList::GetInst();
  Type("/Home ");
  EXPECT_EQ(NewestLine(), SysMsg(83));
  EXPECT_EQ(NewestColour(), 0xFFA8F6D1u);
  const auto* home = dynamic_cast<const SubAutoCreate*>(list->Find(SubAutoCreate::kName));
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->GetEventType(), 3000u);

  Type("/PosLog 1");
  EXPECT_NE(list->Find(SubPosLog::kName), nullptr);
  // PosLog 0 takes effect only on the list's next Update, which removes the sub-logic.
  Type("/PosLog 0");
  list->Update(0.0f, nullptr);
  EXPECT_EQ(list->Find(SubPosLog::kName), nullptr);
  for (const char* line : {"/PosLog ", "/PosLog 1 2", "/PosLog x"}) {
    Type(line);
    EXPECT_EQ(NewestLine(), "[Debug] invalid parameters") << line;
    EXPECT_EQ(NewestColour(), 0xFFFF0000u);
  }
  // The sub-logic list is a singleton, so the Home sub-logic is removed to keep it out of later
  // tests.
  list->Remove(SubAutoCreate::kName);
}

TEST_F(ChatLineRoutingTest, SetOrthoSwitchesTheCamera) {
  EnterVillage();
  Camera* camera = Camera::GetInst();
  Type("/SetOrtho On");
  EXPECT_TRUE(camera->GetOrtho());
  Type("/SetOrtho on");
  EXPECT_TRUE(camera->GetOrtho());
  Type("/SetOrtho Off");
  EXPECT_FALSE(camera->GetOrtho());
}

// Whisper mode with no target prints a red line locally and sends nothing.
TEST_F(ChatLineRoutingTest, WhisperModeWithoutTargetTellsInsteadOfSending) {
  EnterVillage();
  play_->GetChatPanel().SetWhisperShout(true, false);
  Type("are you there?");
  EXPECT_EQ(NewestLine(), "None is not online.");
  EXPECT_EQ(NewestColour(), 0xFFFF0000u);
  Expect({});
}

TEST_F(ChatLineRoutingTest, LinesOtherThanEnterAndLinesWithoutCharacterAreIgnored) {
  EnterVillage();
  // Code 3 is not the Enter code and a null text has no line, so neither sends a request.
  Type("hello", 3);
  play_->OnCommand(0, nullptr);
  Expect({});
}

}  // namespace
