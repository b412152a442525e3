// The sub-logic list: per-frame updates in order, deletion of finished
// sub-logics in the same pass, unique names, lookups, and sub-logics that
// change the list from their own Update.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Kernel.h"
#include "RuntimeKernel.h"
#include "SubLogic.h"
#include "SubLogicList.h"

namespace {

using Journal = std::vector<std::string>;

// Writes "update <name>" and "delete <name>" into a journal; answers true
// until told otherwise or asked to quit.
class Recording : public SubLogic {
 public:
  // The name set here is the m_strName that every journal entry carries, so tests can tell the
  // sub-logics apart.
  Recording(const std::string& name, Journal* journal, bool keepRunning = true)
      : journal_(journal), keepRunning_(keepRunning) {
    SetName(name);
  }
  // The destructor journals its own deletion, so the journal shows exactly when the list deletes
  // an object. The journal must therefore outlive every Recording.
  ~Recording() override { journal_->push_back("delete " + m_strName); }

  // Returning false tells the list that the sub-logic is finished. That happens when it was built
  // with keepRunning false, or after QuitProcess has set m_bQuit.
  bool Update(float elapsed, void* param) override {
    journal_->push_back("update " + m_strName);
    lastElapsed = elapsed;
    lastParam = param;
    // The hook runs inside the list's pass, which lets tests change the list in the middle of an
    // update.
    if (onUpdate) onUpdate();
    return keepRunning_ && !m_bQuit;
  }
  bool QuitRequested() const { return m_bQuit; }

  std::function<void()> onUpdate;
  float lastElapsed = -1.0f;
  // Both fields start at values the list never passes, -1 and a non-null pointer. A reading of 0
  // or nullptr therefore proves that the list passed them.
  void* lastParam = &lastElapsed;

 private:
  Journal* journal_;
  bool keepRunning_;
};

// The list is one process-wide instance, so TearDown destroys it after every test.
class SubLogicListTest : public ::testing::Test {
 protected:
  void TearDown() override { list_->Destroy(); }

  // The object is allocated on the heap because an accepted sub-logic is deleted by the list. The
  // EXPECT records whether Add refused it.
  Recording* AddRecording(const std::string& name, bool keepRunning = true) {
    auto* subLogic = new Recording(name, &journal_, keepRunning);
    EXPECT_TRUE(list_->Add(subLogic));
    return subLogic;
  }
  // Swapping the journal out leaves it empty, so each check sees only what happened since the last
  // call.
  Journal TakeJournal() {
    Journal taken;
    taken.swap(journal_);
    return taken;
  }

  SubLogicList* list_ = SubLogicList::GetInst();
  Journal journal_;
};

TEST_F(SubLogicListTest, FinishedSubLogicIsDeletedInThePassAndTheOthersStillRun) {
  AddRecording("A");
  AddRecording("B", false);
  AddRecording("C");

  // The pass answers true even though B finished. B is deleted right after its own update, before
  // C runs.
  EXPECT_TRUE(list_->Update(0.5f, nullptr));
  EXPECT_EQ(TakeJournal(), (Journal{"update A", "update B", "delete B", "update C"}));
  EXPECT_EQ(list_->Find("B"), nullptr);

  // B is gone, so the second pass updates only A and C.
  list_->Update(0.5f, nullptr);
  EXPECT_EQ(TakeJournal(), (Journal{"update A", "update C"}));
}

TEST_F(SubLogicListTest, SubLogicsGetNoElapsedTimeAndNoParameter) {
  Recording* subLogic = AddRecording("A");
  int parameter = 0;
  // The 0.25 and the pointer given to the list are not passed on: the sub-logic reads 0 and
  // nullptr.
  list_->Update(0.25f, &parameter);
  EXPECT_EQ(subLogic->lastElapsed, 0.0f);
  EXPECT_EQ(subLogic->lastParam, nullptr);
}

TEST_F(SubLogicListTest, DuplicateNameIsRefusedAndTheCallerKeepsTheObject) {
  Recording* first = AddRecording("Twin");
  Recording second("Twin", &journal_);
  EXPECT_FALSE(list_->Add(&second));  // on the stack: a deletion would show under ASan
  EXPECT_EQ(list_->Find("Twin"), first);
  // A null sub-logic is refused as well.
  EXPECT_FALSE(list_->Add(nullptr));

  // Only the first Twin is in the list, so one update is journaled. The stack object journals its
  // deletion only when the test body ends.
  list_->Update(0.0f, nullptr);
  EXPECT_EQ(TakeJournal(), Journal{"update Twin"});
}

TEST_F(SubLogicListTest, QuitProcessAsksTheNamedSubLogicToFinish) {
  Recording* subLogic = AddRecording("A");
  EXPECT_FALSE(list_->QuitProcess("Missing"));
  // QuitProcess only sets the flag. The next Update returns false, and the sub-logic is deleted in
  // that pass, after which the name is no longer found.
  EXPECT_TRUE(list_->QuitProcess("A"));
  EXPECT_TRUE(subLogic->QuitRequested());
  list_->Update(0.0f, nullptr);
  EXPECT_EQ(TakeJournal(), (Journal{"update A", "delete A"}));
  EXPECT_FALSE(list_->QuitProcess("A"));
}

TEST_F(SubLogicListTest, RemoveDeletesByNameAndDestroyDeletesAll) {
  AddRecording("A");
  AddRecording("B");
  AddRecording("C");
  EXPECT_FALSE(list_->Remove("Missing"));
  // Remove deletes at once, without waiting for a pass.
  EXPECT_TRUE(list_->Remove("B"));
  EXPECT_EQ(TakeJournal(), Journal{"delete B"});
  EXPECT_EQ(list_->Find("B"), nullptr);

  // Reset deletes what is left in list order, A then C, so the following pass has nothing to run.
  list_->Reset();
  EXPECT_EQ(TakeJournal(), (Journal{"delete A", "delete C"}));
  list_->Update(0.0f, nullptr);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(SubLogicListTest, PlainSubLogicFinishesAtOnce) {
  SubLogic plain;
  // A bare SubLogic fails Create and finishes at its first Update. CheckName compares
  // case-sensitively.
  EXPECT_FALSE(plain.Create(nullptr));
  EXPECT_FALSE(plain.Update(0.0f, nullptr));
  plain.SetName("Plain");
  EXPECT_TRUE(plain.CheckName("Plain"));
  EXPECT_FALSE(plain.CheckName("plain"));

  ASSERT_TRUE(list_->Add(new SubLogic));
  // The unnamed sub-logic finishes in this pass and is deleted, so a lookup by its name afterwards
  // finds nothing.
  list_->Update(0.0f, nullptr);
  EXPECT_EQ(list_->Find(""), nullptr);
}

TEST_F(SubLogicListTest, ResetClearsTheQuitFlag) {
  Recording subLogic("A", &journal_);
  // QuitProcess sets the quit flag, and Reset clears it again.
  subLogic.QuitProcess();
  subLogic.Reset();
  EXPECT_FALSE(subLogic.QuitRequested());
}

// A sub-logic that removes itself and its neighbour from its own Update: it
// is deleted once its Update has returned, the neighbour at once and never
// updated, and the pass goes on.
TEST_F(SubLogicListTest, SubLogicMayRemoveItselfAndOthersFromItsUpdate) {
  Recording* a = AddRecording("A");
  AddRecording("B");
  AddRecording("C");
  // Trace: A's Remove("A") hides A from Find at once but defers its deletion. Remove("B") deletes
  // B immediately, so B is never updated. A is deleted only after its Update returns, then C still
  // runs.
  a->onUpdate = [this] {
    EXPECT_TRUE(list_->Remove("A"));
    EXPECT_EQ(list_->Find("A"), nullptr);
    EXPECT_TRUE(list_->Remove("B"));
    journal_.push_back("A returns");
  };
  list_->Update(0.0f, nullptr);
  EXPECT_EQ(TakeJournal(),
            (Journal{"update A", "delete B", "A returns", "delete A", "update C"}));
}

TEST_F(SubLogicListTest, SubLogicAddedDuringThePassRunsInIt) {
  Recording* a = AddRecording("A");
  // The sub-logic added mid-pass joins the end of the list and is reached in the same pass.
  a->onUpdate = [this] { list_->Add(new Recording("Late", &journal_)); };
  list_->Update(0.0f, nullptr);
  a->onUpdate = nullptr;
  EXPECT_EQ(TakeJournal(), (Journal{"update A", "update Late"}));
}

TEST_F(SubLogicListTest, SubLogicMayEmptyTheListFromItsUpdate) {
  Recording* a = AddRecording("A");
  AddRecording("B");
  // Emptying the list from A's Update deletes B at once. A itself is deleted only once its Update
  // returns.
  a->onUpdate = [this] { list_->Reset(); };
  list_->Update(0.0f, nullptr);
  EXPECT_EQ(TakeJournal(), (Journal{"update A", "delete B", "delete A"}));
}

// Started by the kernel, the list is its daemon: each kernel update is one pass.
class KernelSubLogicList : public RuntimeKernel {};

TEST_F(KernelSubLogicList, KernelUpdateRunsThePassAndUninitDeletesWhatIsLeft) {
  Journal journal;
  SubLogicList* list = SubLogicList::GetInst();
  ASSERT_TRUE(list->Add(new Recording("A", &journal)));
  ASSERT_TRUE(list->Add(new Recording("B", &journal, false)));
  // One kernel update is one pass of the list: A is updated, and B is updated and then deleted.
  Kernel::Update(0.016f);
  EXPECT_EQ(journal, (Journal{"update A", "update B", "delete B"}));

  // Uninit deletes the remaining A and logs the list's destruction.
  Kernel::Uninit();
  EXPECT_EQ(journal.back(), "delete A");
  const std::vector<std::string> lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[SubLogicList] destroyed."), lines.end());
  EXPECT_TRUE(NewErrLines().empty());  // no daemon closure
}

}  // namespace
