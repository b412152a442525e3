#pragma once
// The billing library's exports: plain functions with undecorated names. The
// login program loads the library at run time and looks each one up by name
//; the function types below are what it casts them to.
// Everything runs on the UI thread; results and failures arrive through the
// IBillingHandler given to InitDll, never as return values.
#include <cstdint>

#include "murrel/IBillingHandler.h"

namespace plat::app {
class Window;
}

#define MURREL_API __attribute__((visibility("default")))

extern "C" {

// Starts the socket layer and makes the hidden socket window under `parent`
// (a window of the caller's, normally its dialog). Called once, first.
MURREL_API void InitDll(plat::app::Window* parent, IBillingHandler* handler);
// Closes the connection, removes the socket window, forgets the handler.
MURREL_API void ExitDll();
// Connects to a dotted IPv4 address, port 11215: OnState(1) or OnError.
MURREL_API void Murrel_Connect(const char* ip);
// Stops the socket's events and closes it.
MURREL_API void Murrel_Disconnect();
// The dotted text of the host's first IPv4 address into `out` (16 bytes).
MURREL_API void Murrel_HostToIP(const char* host, char* out);
MURREL_API void SendLogIn(std::uint16_t application, const char* user_id, const char* password);
MURREL_API void SendForceDisconnect();
MURREL_API void SendDummy();

}  // extern "C"

using MurrelInitDll = void(plat::app::Window*, IBillingHandler*);
using MurrelExitDll = void();
using MurrelConnect = void(const char*);
using MurrelDisconnect = void();
using MurrelHostToIP = void(const char*, char*);
using MurrelSendLogIn = void(std::uint16_t, const char*, const char*);
using MurrelSendForceDisconnect = void();
using MurrelSendDummy = void();
