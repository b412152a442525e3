/*
 * Create starts a platform thread that runs the virtual ThreadProc and sets m_bRunning first.
 * Destroy clears m_bRunning, then blocks in Join until ThreadProc returns.
 */
#include "ThreadBase.h"

#include "Kernel.h"
#include "SvrLog.h"
#include "platform/sys/thread.h"

ThreadBase::ThreadBase() = default;

ThreadBase::~ThreadBase() { ThreadBase::Destroy(); }

void ThreadBase::Create() {
  // Calling Create again first stops and joins the thread already running.
  if (m_pThread) Destroy();
  m_bRunning = true;
  auto thread = std::make_unique<plat::sys::Thread>();
  if (!thread->Start([this] { return static_cast<uint32_t>(ThreadProc()); })) {
    m_bRunning = false;  // nothing runs that could be told to stop
    Kernel::Error(1, SvrLog::GetInst(), "can not create thread");
    return;
  }
  m_dwThreadId = thread->Id();
  m_pThread = std::move(thread);
}

void ThreadBase::Destroy() {
  if (!m_pThread) return;
  m_bRunning = false;
  m_pThread->Join();
  m_pThread.reset();
}

unsigned ThreadBase::ThreadProc() { return 0; }
