#pragma once
// The back ends' drivers, for the factory.
#include <memory>
#include <string>

#include "platform/gfx/driver.h"

namespace plat::gfx::detail {

std::unique_ptr<Driver> CreateRecordingDriver();
// Null with the reason when there is no video or no usable OpenGL.
std::unique_ptr<Driver> CreateOpenGlDriver(std::string* error);
// A back buffer extent both back ends accept.
bool CheckDeviceExtent(const DeviceParams& params, std::string* error);

}  // namespace plat::gfx::detail
