#pragma once
// What the launcher dialog's controls show, filled by the system check and
// copied into the controls when the dialog initialises.
#include <cstdint>
#include <string>

namespace launcher {

struct LauncherFields {
  std::string os;           // operating system
  uint32_t total_phys = 0;  // bytes
  uint32_t avail_phys = 0;
  uint32_t total_virtual = 0;
  uint32_t avail_virtual = 0;
  std::string vendor;  // processor
  std::string cpu_name;
  int32_t mhz = 0;
  std::string d3d_library;  // "Installed" / "Not installed"
  std::string d3d_object;   // "Supported" / "Not supported"
  std::string adapter;      // display adapter
  std::string driver;       // its driver
  std::string accelerator;  // "Supported" / "Not supported": the hardware device's capability
  std::string report;
  bool bgm = false;
  bool sound = false;
  bool fog = false;
};

}  // namespace launcher
