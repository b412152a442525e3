#pragma once
// The entry to the 3D device: adapters, their display modes and capabilities,
// and device creation. Two back ends: OpenGL (compatibility profile through
// the window's SDL window; SDL_VIDEODRIVER=offscreen renders without a
// display) and recording (no GL at all; keeps every call for tests).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/export.h"
#include "platform/gfx/caps.h"
#include "platform/gfx/device.h"

namespace plat::gfx {

enum class Backend {
  kDefault,  // SetDefaultBackend's choice; OpenGL unless changed (or OSTRAVEL_GFX=recording)
  kOpenGl,
  kRecording,
};

class PLATFORM_API Driver {
 public:
  virtual ~Driver() = default;
  virtual Backend GetBackend() const = 0;
  virtual uint32_t AdapterCount() const = 0;
  // False for an adapter number past the count.
  virtual bool GetAdapterIdentifier(uint32_t adapter, AdapterIdentifier* out) const = 0;
  // The desktop mode; the OpenGL back end reports a 16-bit format whatever
  // the desktop really uses, as the engine insists on one.
  virtual bool GetDisplayMode(uint32_t adapter, DisplayMode* out) const = 0;
  virtual bool GetDeviceCaps(uint32_t adapter, DeviceCaps* out) const = 0;
  // Null with a reason in `error` when the adapter, the window, the format or
  // the graphics library refuse.
  virtual std::unique_ptr<Device> CreateDevice(const DeviceParams& params, std::string* error) = 0;
};

// Null with a reason in `error` when the back end cannot run (no video, no
// OpenGL).
PLATFORM_API std::unique_ptr<Driver> CreateDriver(Backend backend = Backend::kDefault, std::string* error = nullptr);
// What Backend::kDefault means from now on in this process (tests choose
// recording before the engine starts).
PLATFORM_API void SetDefaultBackend(Backend backend);
PLATFORM_API Backend GetDefaultBackend();

}  // namespace plat::gfx
