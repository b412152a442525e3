#pragma once
// The pointer over a logic module's window. The desktop's own pointer is put
// away whenever the pointer moves over the window, so that only the engine's
// cursor (the device's, Cursor server) shows; the login puts up the desktop's
// wait pointer while it waits for the server, until the pointer next moves.
namespace module_pointer {

// The desktop's pointer hidden and the device's cursor shown.
void ShowDeviceCursor();
// The desktop's wait pointer.
void ShowWait();

}  // namespace module_pointer
