#include "ThreadBase.h"

#include "Kernel.h"
#include "SvrLog.h"
#include "platform/sys/thread.h"

ThreadBase::ThreadBase() = default;

ThreadBase::~ThreadBase() { ThreadBase::Destroy(); }

void ThreadBase::Create() {
  if (m_pThread) Destroy();
  m_bRunning = true;
  auto thread = std::make_unique<plat::sys::Thread>();
  // The body writes its own id before it runs, so a body asking for it at
  // once never sees the id of an earlier thread or none.
  m_dwThreadId = 0;
  bool started = thread->Start([this] {
    m_dwThreadId = plat::sys::CurrentThreadId();
    return static_cast<uint32_t>(ThreadProc());
  });
  if (!started) {
    m_bRunning = false;  // nothing runs that could be told to stop
    Kernel::Error(1, SvrLog::GetInst(), "can not create thread");
    return;
  }
  m_pThread = std::move(thread);
}

void ThreadBase::Destroy() {
  if (!m_pThread) return;
  m_bRunning = false;
  m_pThread->Join();
  m_pThread.reset();
}

unsigned ThreadBase::ThreadProc() { return 0; }
