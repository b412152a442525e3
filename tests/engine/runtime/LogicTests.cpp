// Logic modules: the child window of the main frame, the module's directory
// entered on Create and left on Destroy (once, however often Destroy runs),
// the creation failure, and the exchange values.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "Kernel.h"
#include "Logic.h"
#include "RuntimeKernel.h"
#include "SvrPath.h"
#include "platform/sys/path.h"
#include "platform/win/window.h"

namespace {

class TestLogic : public Logic {
 public:
  const char* GetStubPath() override { return "/Logics/LTest"; }
};

class LogicTest : public RuntimeKernel {
 protected:
  void SetUp() override {
    RuntimeKernel::SetUp();
    for (const char* dir : {"Logics", "Logics/LTest", "Outer"}) ::mkdir(PathOf(dir).c_str(), 0755);
    // The exchange values outlive every module, as the program starts them.
    std::fill(std::begin(Logic::m_DataExc_u32), std::end(Logic::m_DataExc_u32), 0u);
  }

  _LogicDesc Desc(s32 number) const {
    _LogicDesc desc;
    desc.pParent = const_cast<plat::app::FrameWindow*>(&frame_);
    desc.nLeft = 0;
    desc.nTop = 0;
    desc.nRight = 812;
    desc.nBottom = 650;
    desc.nLogic = number;
    return desc;
  }
  static std::string Cwd() { return plat::sys::WorkingDirectory(); }
};

TEST_F(LogicTest, CreateMakesTheChildWindowAndEntersTheModuleDirectory) {
  TestLogic logic;
  EXPECT_EQ(logic.GetNext(), -1);
  _LogicDesc desc = Desc(3);
  ASSERT_TRUE(logic.Create(&desc));

  const plat::win::WindowHandle window = logic.Handle();
  EXPECT_EQ(plat::win::GetParent(window), frame_.Handle());
  EXPECT_EQ(logic.GetControlId(), 1127);
  EXPECT_EQ(plat::win::GetChildById(frame_.Handle(), 1127), window);
  EXPECT_TRUE(plat::win::GetStyle(window) & plat::win::style::kVisible);
  EXPECT_EQ(logic.GetClientRect(), (plat::win::Rect{0, 0, 812, 650}));
  EXPECT_EQ(plat::win::GetFocus(), window);
  EXPECT_EQ(Cwd(), PathOf("Logics/LTest"));
  EXPECT_EQ(logic.GetCur(), 3);

  logic.SetNext(5);
  EXPECT_EQ(logic.GetNext(), 5);
}

// The directory stack holds an entry of the caller's below the module's: a
// second pop would take the caller's entry and leave the wrong directory.
TEST_F(LogicTest, DestroyThenDeleteLeavesTheModuleDirectoryOnce) {
  SvrPath* path = SvrPath::GetInst();
  path->Push();  // the caller's own entry: the base directory
  ASSERT_TRUE(path->SetPath("/Outer", SvrPath::kFromBase));

  auto logic = std::make_unique<TestLogic>();
  _LogicDesc desc = Desc(0);
  ASSERT_TRUE(logic->Create(&desc));
  const plat::win::WindowHandle window = logic->Handle();
  ASSERT_EQ(Cwd(), PathOf("Logics/LTest"));

  logic->Destroy();
  EXPECT_FALSE(plat::win::IsWindow(window));
  EXPECT_EQ(Cwd(), PathOf("Outer"));
  logic.reset();  // the destructor runs Destroy again
  EXPECT_EQ(Cwd(), PathOf("Outer"));

  path->Pop();
  EXPECT_EQ(Cwd(), dir_);
}

TEST_F(LogicTest, DeleteAloneDestroysTheWindowAndLeavesTheDirectory) {
  auto logic = std::make_unique<TestLogic>();
  _LogicDesc desc = Desc(1);
  ASSERT_TRUE(logic->Create(&desc));
  const plat::win::WindowHandle window = logic->Handle();
  logic.reset();
  EXPECT_FALSE(plat::win::IsWindow(window));
  EXPECT_EQ(Cwd(), dir_);
}

// Module switches as the game makes them: the new module is created before
// the old one is destroyed, and the stack stays balanced.
TEST_F(LogicTest, SwitchingModulesKeepsTheDirectoryStackBalanced) {
  auto current = std::make_unique<TestLogic>();
  _LogicDesc desc = Desc(0);
  ASSERT_TRUE(current->Create(&desc));
  for (s32 number = 1; number <= 3; ++number) {
    auto next = std::make_unique<TestLogic>();
    desc = Desc(number);
    ASSERT_TRUE(next->Create(&desc));
    current->Destroy();
    current = std::move(next);
  }
  current.reset();
  EXPECT_EQ(Cwd(), dir_);
}

TEST_F(LogicTest, WindowThatCannotBeCreatedEndsTheProgram) {
  DrainQuit();
  TestLogic logic;
  _LogicDesc desc = Desc(7);
  desc.pParent = nullptr;
  EXPECT_FALSE(logic.Create(&desc));
  const std::string errors = ReadFile(PathOf("Varnoth.err"));
  EXPECT_NE(errors.find("]:[Logic 7] creation failure\r\n\r\n"), std::string::npos) << errors;
  EXPECT_TRUE(DrainQuit());
  EXPECT_EQ(Cwd(), dir_);

  logic.Destroy();  // nothing was pushed: nothing is popped
  EXPECT_EQ(Cwd(), dir_);
}

TEST_F(LogicTest, ExchangeValuesOutliveTheModuleThatSetThem) {
  {
    TestLogic login;
    _LogicDesc desc = Desc(1);
    ASSERT_TRUE(login.Create(&desc));
    Logic::SetExcVal_u32(0, 4711);
    Logic::SetExcVal_u32(9, 9);
  }
  EXPECT_EQ(Logic::GetExcVal_u32(0), 4711u);
  EXPECT_EQ(Logic::GetExcVal_u32(9), 9u);
}

TEST_F(LogicTest, ExchangeIndexOutsideTheTableIsRefused) {
  const size_t errorsBefore = ErrLines().size();
  Logic::SetExcVal_u32(10, 77);
  Logic::SetExcVal_u32(0xFFFF, 77);
  EXPECT_EQ(Logic::GetExcVal_u32(10), 0u);
  for (u32 value : Logic::m_DataExc_u32) EXPECT_EQ(value, 0u);
  EXPECT_EQ(ErrLines().size(), errorsBefore + 3);
}

}  // namespace
