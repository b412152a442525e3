// A billing library whose connection always fails (error code 4) and that
// tells the debug output when it is asked to disconnect.
#include "murrel/BillingProtocol.h"
#include "murrel/Murrel.h"
#include "platform/sys/debug.h"

namespace {
IBillingHandler* g_handler = nullptr;
}

void InitDll(plat::app::Window*, IBillingHandler* handler) { g_handler = handler; }
void ExitDll() { g_handler = nullptr; }
void Murrel_Connect(const char*) {
  if (g_handler != nullptr) g_handler->OnError(BillingError::kConnect);
}
void Murrel_Disconnect() { plat::sys::DebugOutput("Murrel_Disconnect\n"); }
