// The game's sub-logics in the engine's sub-logic list, on the fake clock.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "GameShellFixture.h"
#include "Kernel.h"
#include "MainFrame.h"
#include "SubLogicList.h"
#include "corvant/Corvant.h"
#include "file_text.h"
#include "net/DefaultProtocolHandler.h"
#include "platform/gfx/driver.h"
#include "platform/sys/clock.h"
#include "platform/win/input.h"
#include "platform/win/keys.h"
#include "sublogic/SubAutoClick.h"
#include "sublogic/SubAutoCreate.h"
#include "sublogic/SubPosLog.h"

namespace {

// Appends each protocol event as a (type, command, parameter) triple in arrival order. SetUp
// installs it through ChangePointer.
class EventRecorder : public DefaultProtocolHandler {
 public:
  void OnProtocolEvent(std::uint32_t type, std::uint32_t command, std::uint32_t parameter) override {
    events.push_back({type, command, parameter});
  }
  std::vector<std::array<std::uint32_t, 3>> events;
};

// Copies every non-null message it receives and always reports it as handled.
class ClickRecorder final : public IMsgChnl {
 public:
  virtual ~ClickRecorder() = default;
  bool RecvMsg(IMsgChnl*, Tolm::Msg* msg, Tolm::Msg*) override {
    if (msg != nullptr) messages.push_back(*msg);
    return true;
  }
  std::vector<Tolm::Msg> messages;
};

class SubLogicTest : public GameShellTest {
 protected:
  // The clock is faked before the frame is built, and protocol events are routed to events_ only
  // once the frame exists.
  void SetUp() override {
    GameShellTest::SetUp();
    plat::gfx::SetDefaultBackend(plat::gfx::Backend::kRecording);
    WriteConfig({{"Logic/Start", "0"}, {"System/Debug", "0"}});
    plat::sys::UseFakeClock(100000, 0);
    frame_ = std::make_unique<MainFrame>("");
    ASSERT_TRUE(frame_->Exists());
    PumpMessages();
    ChangePointer(&events_);
  }
  // The handler pointer is cleared before the frame and events_ go away. The real clock is
  // restored so later tests do not inherit fake time.
  void TearDown() override {
    ChangePointer(nullptr);
    frame_.reset();
    plat::win::ClearKeyboardState();
    plat::sys::UseRealClock();
    GameShellTest::TearDown();
  }
  // Advances the fake clock and runs the sub-logic list once.
  void Tick(std::uint64_t ms) {
    // Each Tick is exactly one pass of the list at the advanced time.
    plat::sys::AdvanceFakeClock(ms);
    SubLogicList::GetInst()->Update(0.0f, nullptr);
  }
  void Button(bool down) {
    // Always uses (120, 80), the position the auto-click test expects back as floats 3 and 4.
    plat::win::InjectMouseButton(frame_->Handle(), plat::win::Point{120, 80}, plat::win::vk::kLButton, down);
    PumpMessages();
  }

  std::unique_ptr<MainFrame> frame_;
  EventRecorder events_;
};

// With Start(3000, 5000), nothing fires at 4999 ms. The event (3000, 0, 0) fires at 5000 ms, the
// sub-logic leaves the list, and a further 10000 ms adds nothing.
TEST_F(SubLogicTest, AutoCreateRaisesItsEventOnceAfterTheDelayAndEnds) {
  ASSERT_TRUE(SubAutoCreate::Start(3000, 5000));
  Tick(4999);
  EXPECT_TRUE(events_.events.empty());
  EXPECT_NE(SubLogicList::GetInst()->Find(SubAutoCreate::kName), nullptr);
  Tick(1);
  ASSERT_EQ(events_.events.size(), 1u);
  EXPECT_EQ(events_.events[0], (std::array<std::uint32_t, 3>{3000, 0, 0}));
  EXPECT_EQ(SubLogicList::GetInst()->Find(SubAutoCreate::kName), nullptr);
  Tick(10000);
  EXPECT_EQ(events_.events.size(), 1u);
}

// The second Start is refused while the first waits, so only type 2000 fires, at its 1000 ms
// delay.
TEST_F(SubLogicTest, SecondAutoCreateWhileOneWaitsIsRefusedAndFreed) {
  ASSERT_TRUE(SubAutoCreate::Start(2000, 1000));
  EXPECT_FALSE(SubAutoCreate::Start(3000, 10));  // freed, not leaked (the sanitizer build watches)
  Tick(1000);
  ASSERT_EQ(events_.events.size(), 1u);
  EXPECT_EQ(events_.events[0][0], 2000u);
}

// The interval is 100 ms. Ticks of 150 ms with the button up send nothing. Pressing and then 50 ms
// sends nothing, and 50 ms more sends the first message. After that, 99 ms sends nothing and 1 ms
// more sends the second. Two 100 ms ticks after release send no third.
TEST_F(SubLogicTest, AutoClickRepeatsAHeldButtonOncePerInterval) {
  ClickRecorder target;
  ASSERT_TRUE(SubLogicList::GetInst()->Add(new SubAutoClick(&target, 100)));
  Tick(150);
  EXPECT_TRUE(target.messages.empty()) << "the button is up";
  Button(true);
  Tick(50);
  EXPECT_TRUE(target.messages.empty()) << "the interval restarted at the last check";
  Tick(50);
  ASSERT_EQ(target.messages.size(), 1u);
  const Tolm::Msg& msg = target.messages[0];
  EXPECT_EQ(msg.m_dwWord[0], 1u);
  EXPECT_EQ(msg.m_dwWord[1], 0u) << "Ctrl is not held";
  EXPECT_FLOAT_EQ(msg.GetFloat(3), 120.0f);
  EXPECT_FLOAT_EQ(msg.GetFloat(4), 80.0f);
  Tick(99);
  EXPECT_EQ(target.messages.size(), 1u);
  Tick(1);
  EXPECT_EQ(target.messages.size(), 2u);
  Button(false);
  Tick(100);
  Tick(100);
  EXPECT_EQ(target.messages.size(), 2u);
  // A receiver about to go away takes itself out of the list.
  EXPECT_TRUE(SubAutoClick::ForgetTarget(&target));
  EXPECT_EQ(SubLogicList::GetInst()->Find(SubAutoClick::kName), nullptr);
  // Nothing is left to remove, so a second ForgetTarget reports false.
  EXPECT_FALSE(SubAutoClick::ForgetTarget(&target));
}

// Only one position log may be listed at a time. Each WritePos appends one SetPos line with six
// decimals to PosLog.log in dir_.
TEST_F(SubLogicTest, PositionLogAppendsScriptLinesInTheBaseFolder) {
  auto* first = new SubPosLog();
  ASSERT_TRUE(SubLogicList::GetInst()->Add(first));
  SubPosLog second;
  EXPECT_FALSE(SubLogicList::GetInst()->Add(&second)) << "two position logs at once";
  Tick(10);
  EXPECT_EQ(SubLogicList::GetInst()->Find(SubPosLog::kName), first) << "it stays while it runs";

  const Vec3D position(1.0f, 2.0f, 3.0f);
  ASSERT_TRUE(SubPosLog::WritePos(0, &position, 0));
  const Vec3D other(-4.5f, 0.25f, 100.0f);
  ASSERT_TRUE(SubPosLog::WritePos(7, &other, 1));
  EXPECT_EQ(ReadFileText(dir_ + "/PosLog.log"),
            "SetPos ( \"ifffi\" : 0 , 1.000000 , 2.000000 , 3.000000 , 0 )\n"
            "SetPos ( \"ifffi\" : 7 , -4.500000 , 0.250000 , 100.000000 , 1 )\n");
}

// A folder named PosLog.log makes the file impossible to open. WritePos then returns false and
// leaves the working folder unchanged, and a null position is refused as well.
TEST_F(SubLogicTest, PositionLogThatCannotBeWrittenIsReportedAndLosesNothingElse) {
  std::filesystem::create_directory(dir_ + "/PosLog.log");  // a folder where the file should be
  const std::string before = std::filesystem::current_path().string();
  const Vec3D position(1.0f, 2.0f, 3.0f);
  EXPECT_FALSE(SubPosLog::WritePos(0, &position, 0));
  EXPECT_EQ(std::filesystem::current_path().string(), before) << "the working folder is restored";
  EXPECT_FALSE(SubPosLog::WritePos(0, nullptr, 0));
}

}  // namespace
