/*
 * Declares the recording back end's device. Draws and presents succeed without rendering anything.
 * Every call reaches log_ through OnCall, while clears and back-buffer copies and reads act on an
 * in-memory A8R8G8B8 surface.
 */
#pragma once
// The recording back end's device: draws nothing, keeps every call.
#include <memory>

#include "gfx/device_base.h"

namespace plat::gfx::detail {

class RecordingDevice final : public DeviceBase {
 public:
  explicit RecordingDevice(const DeviceParams& params);
  ~RecordingDevice() override;

  // GetRecording hands out this log.
  Recording& GetLog() { return log_; }
  uint32_t GetAvailableTextureMemory() const override;

 protected:
  void OnCall(CallKind kind, uint32_t what, uint32_t value, const void* object) override;
  bool DoClear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;
  bool DoPresent() override { return true; }
  bool DoDraw(const DrawCall& /*draw*/) override { return true; }
  bool DoCopyToBackBuffer(const Surface& source, const Rect& area, Point dest_point) override;
  bool DoReadBackBuffer(std::vector<uint32_t>* argb, const Rect& area) override;

 private:
  RecordedDraw CopyDraw(const DrawCall& draw) const;

  Recording log_;
  std::unique_ptr<Surface> back_buffer_;  // A8R8G8B8
};

}  // namespace plat::gfx::detail
