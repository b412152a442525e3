#pragma once
// The machine's 3D layer as programs probe it: whether its library is there,
// and the layer with its adapters. Like sys::Machine, one replaceable object,
// so that tests can stage any machine.
#include <memory>
#include <string>

#include "platform/export.h"

namespace plat::gfx {

class Driver;

class PLATFORM_API Machine3D {
 public:
  virtual ~Machine3D();

  // Whether the 3D layer's library is present (the OpenGL library; always
  // with the recording back end).
  virtual bool Is3DLibraryInstalled();
  // The 3D layer with its adapters (the default back end); null when it
  // cannot run, with the reason in `error`.
  virtual std::unique_ptr<Driver> Create3DDriver(std::string* error);
};

// The real machine's 3D layer unless a test installed another.
PLATFORM_API Machine3D& CurrentMachine3D();
// Not owned; it must outlive its use. Null returns to the real machine.
PLATFORM_API void SetMachine3D(Machine3D* machine);

}  // namespace plat::gfx
