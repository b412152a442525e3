#pragma once
// The engine's thread wrapper: a derived class puts its work in ThreadProc,
// and Create runs it on a new thread. A body that loops should poll
// IsRunning: Destroy clears it and then waits, without a time limit, for the
// body to return.
//
// A derived class whose ThreadProc uses its own members must call Destroy in
// its own destructor: by the time the base destructor runs, they are gone.
#include <atomic>
#include <memory>

#include "TolmTypes.h"

namespace plat::sys {
class Thread;
}

class ThreadBase {
 public:
  ThreadBase();
  virtual ~ThreadBase();
  ThreadBase(const ThreadBase&) = delete;
  ThreadBase& operator=(const ThreadBase&) = delete;

  // Ends a thread still running first. When the platform cannot start a
  // thread, the error file says so and the object goes on without one.
  virtual void Create();
  // Clears the running flag and waits for the thread's end; nothing when no
  // thread runs.
  virtual void Destroy();
  // The thread's body; its answer is the thread's exit code.
  virtual unsigned ThreadProc();

  bool IsRunning() const { return m_bRunning.load(); }
  u32 GetThreadId() const { return m_dwThreadId.load(); }

 private:
  std::unique_ptr<plat::sys::Thread> m_pThread;  // null when no thread runs
  // Written by the body as it starts; read from any thread.
  std::atomic<u32> m_dwThreadId{0};
  // Written by the creating thread, read by the body.
  std::atomic<bool> m_bRunning{false};
};
