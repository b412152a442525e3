/*
 * A trace server: it logs its creation and destruction through the kernel and sends message text
 * to the platform debug output, with a null text sent as empty.
 */
#include "SvrTrace.h"

#include "Kernel.h"
#include "platform/sys/debug.h"

namespace {
SvrTrace g_SvrTrace;
}  // namespace

SvrTrace* SvrTrace::GetInst() { return &g_SvrTrace; }

SvrTrace::SvrTrace() { m_strName = "SvrTrace"; }

SvrTrace::~SvrTrace() = default;

bool SvrTrace::Create(void*) {
  Kernel::Log("[SvrTrace] created.", false);
  return true;
}

void SvrTrace::Destroy() { Kernel::Log("[SvrTrace] destroyed.", false); }

void SvrTrace::MsgOut(const char* text) { plat::sys::DebugOutput(text ? text : ""); }
