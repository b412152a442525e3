// The thread wrapper: a body that polls the running flag is stopped and
// joined by Destroy, a second Create ends the first thread before starting
// the next, and Destroy without a thread does nothing.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "ThreadBase.h"
#include "platform/sys/thread.h"

namespace {

// Each run writes "begin <n>" and, once told to stop, "end <n>".
class PollingThread : public ThreadBase {
 public:
  ~PollingThread() override { Destroy(); }

  unsigned ThreadProc() override {
    // Asked first thing, before anything else could give the creator time.
    u32 idAtStart = GetThreadId();
    int run;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      run = ++runs_;
      sawRunningAtStart_ = sawRunningAtStart_ && IsRunning();
      events_.push_back("begin " + std::to_string(run));
      bodyThreadId_ = plat::sys::CurrentThreadId();
      idsSeenAtStart_.push_back(idAtStart);
    }
    changed_.notify_all();
    while (IsRunning()) {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait_for(lock, std::chrono::milliseconds(1));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back("end " + std::to_string(run));
    return 0;
  }

  // Waits until the body has started `runs` times.
  void AwaitRuns(int runs) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return runs_ >= runs; });
  }
  std::vector<std::string> Events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  bool SawRunningAtStart() {
    std::lock_guard<std::mutex> lock(mutex_);
    return sawRunningAtStart_;
  }
  std::vector<u32> IdsSeenAtStart() {
    std::lock_guard<std::mutex> lock(mutex_);
    return idsSeenAtStart_;
  }
  u32 BodyThreadId() {
    std::lock_guard<std::mutex> lock(mutex_);
    return bodyThreadId_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int runs_ = 0;
  bool sawRunningAtStart_ = true;
  u32 bodyThreadId_ = 0;
  std::vector<u32> idsSeenAtStart_;
  std::vector<std::string> events_;
};

TEST(ThreadBaseTest, DestroyStopsAndJoinsABodyThatPollsTheRunningFlag) {
  PollingThread thread;
  EXPECT_FALSE(thread.IsRunning());
  thread.Create();
  thread.AwaitRuns(1);
  EXPECT_TRUE(thread.IsRunning());
  EXPECT_TRUE(thread.SawRunningAtStart());
  EXPECT_NE(thread.GetThreadId(), 0u);
  EXPECT_EQ(thread.GetThreadId(), thread.BodyThreadId());
  EXPECT_NE(thread.GetThreadId(), plat::sys::CurrentThreadId());
  EXPECT_EQ(thread.IdsSeenAtStart(), std::vector<u32>{thread.BodyThreadId()});

  thread.Destroy();
  EXPECT_FALSE(thread.IsRunning());
  // Joined: the body has finished before Destroy returned.
  EXPECT_EQ(thread.Events(), (std::vector<std::string>{"begin 1", "end 1"}));
}

TEST(ThreadBaseTest, SecondCreateEndsTheFirstThreadBeforeStartingAnother) {
  PollingThread thread;
  thread.Create();
  thread.AwaitRuns(1);
  thread.Create();
  thread.AwaitRuns(2);
  EXPECT_EQ(thread.Events(), (std::vector<std::string>{"begin 1", "end 1", "begin 2"}));
  // The second body sees its own id, not the first thread's.
  std::vector<u32> ids = thread.IdsSeenAtStart();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[1], thread.GetThreadId());
  EXPECT_EQ(ids[1], thread.BodyThreadId());
  EXPECT_TRUE(thread.IsRunning());
  thread.Destroy();
  EXPECT_EQ(thread.Events().back(), "end 2");
}

TEST(ThreadBaseTest, DestroyWithoutAThreadDoesNothing) {
  PollingThread thread;
  thread.Destroy();
  thread.Destroy();
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_TRUE(thread.Events().empty());
}

TEST(ThreadBaseTest, DefaultBodyEndsAtOnce) {
  ThreadBase thread;
  thread.Create();
  thread.Destroy();
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_EQ(thread.ThreadProc(), 0u);
}

}  // namespace
