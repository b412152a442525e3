// A billing library that lacks most of its exports: it starts, connects at
// once and ends, and has no requests at all.
#include "murrel/BillingProtocol.h"
#include "murrel/Murrel.h"

namespace {
IBillingHandler* g_handler = nullptr;
}

void InitDll(plat::app::Window*, IBillingHandler* handler) { g_handler = handler; }
void ExitDll() { g_handler = nullptr; }
void Murrel_Connect(const char*) {
  if (g_handler != nullptr) g_handler->OnState(BillingState::kConnected);
}
void Murrel_Disconnect() {}
