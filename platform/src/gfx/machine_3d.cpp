// The real machine's 3D layer, and the one a test installs instead.
#include "platform/gfx/machine_3d.h"

#include <atomic>

#include "platform/gfx/driver.h"
#include "platform/sys/library.h"

namespace plat::gfx {
namespace {

// A machine installed by a test; null means the real one.
std::atomic<Machine3D*> g_installed{nullptr};

Machine3D& RealMachine3D() {
  static Machine3D real;
  return real;
}

}  // namespace

Machine3D::~Machine3D() = default;

// The recording back end needs no library. Otherwise the result is true when either GL library
// name loads.
bool Machine3D::Is3DLibraryInstalled() {
  if (GetDefaultBackend() == Backend::kRecording) return true;
  sys::Library library;
  return library.Load("libGL.so.1") || library.Load("libOpenGL.so.0");
}

std::unique_ptr<Driver> Machine3D::Create3DDriver(std::string* error) {
  return CreateDriver(Backend::kDefault, error);
}

// An installed machine wins over the real one. It is held as a raw pointer, so it must outlive its
// installation.
Machine3D& CurrentMachine3D() {
  Machine3D* installed = g_installed.load();
  return installed != nullptr ? *installed : RealMachine3D();
}

void SetMachine3D(Machine3D* machine) { g_installed.store(machine); }

}  // namespace plat::gfx
