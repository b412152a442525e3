// The recording back end's driver: staged adapters, devices that record.
#include <algorithm>
#include <mutex>

#include "gfx/device_caps.h"
#include "gfx/drivers.h"
#include "gfx/recording_device.h"

namespace plat::gfx {
namespace {

// Adapters staged for drivers created later. staged tells an empty staged list apart from nothing
// staged.
struct Staging {
  std::mutex mutex;
  bool staged = false;
  std::vector<RecordingAdapter> adapters;
};

Staging& TheStaging() {
  // Allocated once and never freed, so it stays reachable even while other statics are being
  // destroyed.
  static auto* staging = new Staging;
  return *staging;
}

class RecordingDriver final : public Driver {
 public:
  // Each driver owns its copy, so staging again does not change a driver that already exists.
  explicit RecordingDriver(std::vector<RecordingAdapter> adapters) : adapters_(std::move(adapters)) {}

  Backend GetBackend() const override { return Backend::kRecording; }
  uint32_t AdapterCount() const override { return static_cast<uint32_t>(adapters_.size()); }

  bool GetAdapterIdentifier(uint32_t adapter, AdapterIdentifier* out) const override {
    if (adapter >= adapters_.size() || out == nullptr) return false;
    *out = adapters_[adapter].identifier;
    return true;
  }
  bool GetDisplayMode(uint32_t adapter, DisplayMode* out) const override {
    if (adapter >= adapters_.size() || out == nullptr) return false;
    *out = adapters_[adapter].mode;
    return true;
  }
  bool GetDeviceCaps(uint32_t adapter, DeviceCaps* out) const override {
    if (adapter >= adapters_.size() || out == nullptr) return false;
    *out = adapters_[adapter].caps;
    return true;
  }

  std::unique_ptr<Device> CreateDevice(const DeviceParams& params, std::string* error) override {
    std::string ignored;
    // When the caller passes no error string, reasons go to a local one.
    std::string& why = error != nullptr ? *error : ignored;
    if (params.adapter >= adapters_.size()) {
      why = "no adapter " + std::to_string(params.adapter);
      return nullptr;
    }
    // The extent is checked before the format; for example, 0 x 480 fails here.
    if (!detail::CheckDeviceExtent(params, &why)) return nullptr;
    const auto& accepted = adapters_[params.adapter].accepted_formats;
    // The back-buffer format must be in the adapter's list. The default adapter takes only three
    // 16-bit formats, so kA8R8G8B8 is refused there.
    if (std::find(accepted.begin(), accepted.end(), params.back_buffer_format) == accepted.end()) {
      why = "adapter " + std::to_string(params.adapter) + " refuses back-buffer format " +
            std::to_string(static_cast<uint32_t>(params.back_buffer_format));
      return nullptr;
    }
    return std::make_unique<detail::RecordingDevice>(params);
  }

 private:
  std::vector<RecordingAdapter> adapters_;
};

}  // namespace

std::vector<RecordingAdapter> DefaultRecordingAdapters() {
  RecordingAdapter adapter;
  adapter.identifier.driver = "recording";
  adapter.identifier.description = "Recording 3D device";
  // Product in the high 16 bits, version in the low 16.
  adapter.identifier.driver_version_high = detail::kDriverProduct << 16 | detail::kDriverVersion;
  adapter.mode = DisplayMode{1024, 768, 60, Format::kR5G6B5};
  adapter.caps = detail::StandardCaps(kMaxSurfaceExtent, detail::Rasterizer::kHardware);
  adapter.accepted_formats = {Format::kR5G6B5, Format::kX1R5G5B5, Format::kA1R5G5B5};
  return {adapter};
}

void SetRecordingAdapters(std::vector<RecordingAdapter> adapters) {
  Staging& staging = TheStaging();
  std::lock_guard<std::mutex> lock(staging.mutex);
  staging.adapters = std::move(adapters);
  // Once staged, the list stays in use even when empty, which gives drivers with no adapters.
  staging.staged = true;
}

namespace detail {

std::unique_ptr<Driver> CreateRecordingDriver() {
  Staging& staging = TheStaging();
  std::lock_guard<std::mutex> lock(staging.mutex);
  // Copies the staged list while holding the lock; otherwise uses the defaults.
  return std::make_unique<RecordingDriver>(staging.staged ? staging.adapters : DefaultRecordingAdapters());
}

// error must be non-null. Width and height must each lie in 1 ... kMaxSurfaceExtent.
bool CheckDeviceExtent(const DeviceParams& params, std::string* error) {
  if (params.width == 0 || params.height == 0 || params.width > kMaxSurfaceExtent ||
      params.height > kMaxSurfaceExtent) {
    *error = "back buffer of " + std::to_string(params.width) + " x " + std::to_string(params.height) +
             " pixels is out of range";
    return false;
  }
  return true;
}

}  // namespace detail
}  // namespace plat::gfx
