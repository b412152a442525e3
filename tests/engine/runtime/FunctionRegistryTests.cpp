// The registries: named function objects with the reporting default, and
// states by name and by order.
#include <gtest/gtest.h>

#include <string>

#include "MgrFxn.h"
#include "MgrState.h"
#include "RuntimeKernel.h"

// An empty polymorphic base is all the state test needs, since it only stores and compares the
// addresses of these objects.
class IStBase {
 public:
  virtual ~IStBase() = default;
};

namespace {

// Answers a fixed value, remembers its arguments and counts its deletion.
class Recorder : public FxnBase {
 public:
  Recorder(const std::string& name, bool answer, int* deletions = nullptr)
      : answer_(answer), deletions_(deletions) {
    SetName(name);
  }
  ~Recorder() override {
    if (deletions_ != nullptr) ++*deletions_;
  }
  // Keeps both message pointers and counts the call, then returns the fixed answer, so a test can
  // tell this object's own false from the default's true.
  bool operator()(Tolm::Msg* msgA, Tolm::Msg* msgB) override {
    lastA = msgA;
    lastB = msgB;
    ++calls;
    return answer_;
  }

  Tolm::Msg* lastA = nullptr;
  Tolm::Msg* lastB = nullptr;
  int calls = 0;

 private:
  bool answer_;
  int* deletions_;
};

// The kernel's SetUp runs before the registry is created; the tests expect Create(nullptr) to
// register the reporting default under "FxnDef".
class FunctionRegistryTest : public RuntimeKernel {
 protected:
  void SetUp() override {
    RuntimeKernel::SetUp();
    ASSERT_TRUE(registry_.Create(nullptr));
  }

  MgrFxn registry_;
};

TEST_F(FunctionRegistryTest, CallsTheNamedObjectWithBothRecords) {
  auto* fxn = new Recorder("Jump", false);
  ASSERT_TRUE(registry_.Add(fxn));
  EXPECT_EQ(registry_.Find("Jump"), fxn);
  Tolm::Msg a, b;
  EXPECT_FALSE(registry_.Call("Jump", &a, &b));  // its own answer
  EXPECT_EQ(fxn->lastA, &a);
  EXPECT_EQ(fxn->lastB, &b);
  // A name that is found must log nothing.
  EXPECT_TRUE(NewErrLines().empty());
}

TEST_F(FunctionRegistryTest, UnknownNameIsReportedByTheDefault) {
  ASSERT_NE(registry_.Find("FxnDef"), nullptr);
  Tolm::Msg a;
  // An unknown name falls back to the default, which answers true and logs the name.
  EXPECT_TRUE(registry_.Call("NoSuchFxn", &a, nullptr));
  EXPECT_EQ(ErrLines().back(), "Incorrect function call : NoSuchFxn");

  // The name travels in 40 bytes of the record, its end included.
  const std::string longName(60, 'x');
  EXPECT_TRUE(registry_.Call(longName.c_str(), nullptr, nullptr));
  // 60 characters arrive as 39 plus the terminator, which fills the 40 bytes.
  EXPECT_EQ(ErrLines().back(), "Incorrect function call : " + std::string(39, 'x'));
}

TEST_F(FunctionRegistryTest, DefaultReadsTheNameWithinTheRecordOnly) {
  Tolm::Msg unterminated;
  // No terminator anywhere in the record.
  for (u32& word : unterminated.m_dwWord) word = 0x41414141;  // "AAAA" throughout
  FxnBase* fallback = registry_.Find("FxnDef");
  ASSERT_NE(fallback, nullptr);
  EXPECT_TRUE((*fallback)(&unterminated, nullptr));
  // Here all 40 bytes are name, one more than above, because the default stops at the record's end
  // instead of at a terminator.
  EXPECT_EQ(ErrLines().back(), "Incorrect function call : " + std::string(40, 'A'));
}

TEST_F(FunctionRegistryTest, LaterObjectOfANameReplacesTheEarlierWhichGoesBackToItsCreator) {
  int deletions = 0;
  auto* first = new Recorder("Jump", true, &deletions);
  auto* second = new Recorder("Jump", true, &deletions);
  ASSERT_TRUE(registry_.Add(first));
  ASSERT_TRUE(registry_.Add(second));
  ASSERT_TRUE(registry_.Add(second));  // the same object again changes nothing
  EXPECT_EQ(registry_.Find("Jump"), second);
  // Replacing does not delete the earlier object, so the test deletes it itself.
  EXPECT_EQ(deletions, 0);
  delete first;

  registry_.RemoveAll();
  // Two deletions, one by the test and one by RemoveAll, so adding `second` twice did not make the
  // registry delete it twice.
  EXPECT_EQ(deletions, 2);
  EXPECT_EQ(registry_.Find("Jump"), nullptr);
  // RemoveAll drops the default as well.
  EXPECT_EQ(registry_.Find("FxnDef"), nullptr);
}

TEST_F(FunctionRegistryTest, NullIsRefused) {
  EXPECT_FALSE(registry_.Add(nullptr));
  EXPECT_EQ(registry_.Find(nullptr), nullptr);
}

TEST_F(FunctionRegistryTest, WithoutTheDefaultAnUnknownNameAnswersFalse) {
  // Destroy removes the default, so an unknown name answers false and logs nothing.
  registry_.Destroy();
  EXPECT_FALSE(registry_.Call("NoSuchFxn", nullptr, nullptr));
  EXPECT_TRUE(NewErrLines().empty());
}

TEST(StateRegistryTest, FindsStatesByFirstNameAndByOrder) {
  IStBase walk, run, walkAgain;
  MgrState states;
  states.Add("Walk", &walk);
  states.Add("Run", &run);
  // Duplicate names are kept: Find by name returns the first added, while Find by index counts
  // every entry in the order added.
  states.Add("Walk", &walkAgain);

  EXPECT_EQ(states.Find("Walk"), &walk);
  EXPECT_EQ(states.Find("Run"), &run);
  EXPECT_EQ(states.Find("Fly"), nullptr);
  EXPECT_EQ(states.Find(0u), &walk);
  EXPECT_EQ(states.Find(2u), &walkAgain);
  EXPECT_EQ(states.Find(3u), nullptr);
}

}  // namespace
