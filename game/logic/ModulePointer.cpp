/*
 * Both calls switch the desktop pointer; ShowDeviceCursor also turns on the device's cursor, and
 * skips that step when there is no device.
 */
#include "logic/ModulePointer.h"

#include "SvrD3D.h"
#include "platform/gfx/device.h"
#include "platform/win/pointer.h"

namespace module_pointer {

void ShowDeviceCursor() {
  plat::win::SetSystemPointer(plat::win::SystemPointer::kNone);
  if (plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev()) device->ShowCursor(true);
}

void ShowWait() { plat::win::SetSystemPointer(plat::win::SystemPointer::kWait); }

}  // namespace module_pointer
