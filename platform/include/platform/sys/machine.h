#pragma once
// What a program learns of the machine it runs on: the processor's
// identification instruction and cycle counter, the millisecond clock, the
// operating system's version record and the memory figures (the 3D layer:
// gfx/machine_3d.h).
// Every fact comes through one replaceable Machine object, so that tests can
// stage any machine and get the same answers on every run.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat::sys {

struct CpuidRegisters {
  uint32_t eax = 0;
  uint32_t ebx = 0;
  uint32_t ecx = 0;
  uint32_t edx = 0;
};

// Platform ids of the version record, with the values programs compare.
constexpr uint32_t kPlatformWin32s = 0;
constexpr uint32_t kPlatformWin9x = 1;
constexpr uint32_t kPlatformNt = 2;

// The operating system's version record. Programs written for it know a few
// Windows versions by number; Linux has none, so it reports itself as the NT
// family at the level current Windows reports (10.0), which every check
// accepts without claiming an old Windows by name. The service-pack text
// names the kernel ("Linux 6.8.0-45-generic") and the system name the whole
// system as a person knows it ("Debian GNU/Linux 12 (bookworm), Linux
// 6.8.0-45-generic"), both in UTF-8; Windows records leave the name empty.
struct OsVersion {
  uint32_t platform_id = 0;
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
  std::string service_pack;
  std::string system_name;
};
constexpr uint32_t kLinuxReportedMajor = 10;
constexpr uint32_t kLinuxReportedMinor = 0;

// What programs make of a version record: the Windows versions they know by
// name (with a code: 1 Windows 98, 2 Windows Me, 4 Windows 2000), other
// versions of the two families they run on, and platforms they refuse.
enum class OsSupport { kNamed, kUnnamed, kUnsupported };
struct OsName {
  OsSupport support = OsSupport::kUnsupported;
  uint32_t code = 0;             // for a named version
  const char* format = nullptr;  // for a named version: the name, "%s" taking the service-pack text
};
PLATFORM_API OsName NameOsVersion(const OsVersion& version);
// A named version's text: its format with the service-pack text (code page
// 949) in place of the "%s"; empty for a version without a name.
PLATFORM_API std::string OsNameText(const OsName& name, std::string_view service_pack);

// The distribution's name in an os-release text: PRETTY_NAME, else NAME and
// VERSION; empty when it names none. Quotes and escapes are taken off.
PLATFORM_API std::string OsReleaseName(std::string_view os_release);

// Memory figures in bytes, at full width.
struct MemoryStatus {
  uint64_t total_phys = 0;
  uint64_t avail_phys = 0;
  uint64_t total_page_file = 0;  // physical memory and swap together: what can be committed
  uint64_t avail_page_file = 0;
  uint64_t total_virtual = 0;  // this process's address space
  uint64_t avail_virtual = 0;
};

// A figure as a 32-bit field holds it: the largest such value when it does
// not fit, as the 32-bit memory status reports large machines, never the low
// bits of a wrapped value.
constexpr uint32_t Saturate32(uint64_t value) { return value > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(value); }

// The memory figures of a /proc/meminfo text (kB lines) and the process's
// address space; false when MemTotal is missing or a figure is malformed.
PLATFORM_API bool ParseMeminfo(std::string_view meminfo, uint64_t address_space, uint64_t address_space_used,
                               MemoryStatus* out);

class PLATFORM_API Machine {
 public:
  virtual ~Machine();

  // The identification instruction for a function number; false, with every
  // register 0, where the processor has none (off x86).
  virtual bool Cpuid(uint32_t function, CpuidRegisters* out);
  // The cycle counter, read between two serialising identification
  // instructions; 0 off x86.
  virtual uint64_t ReadCycleCounter();
  // The multimedia clock in milliseconds (the platform's tick count, so the
  // fake clock holds here too).
  virtual uint32_t Milliseconds();
  // Lets time pass while a measurement waits (the platform's Sleep).
  virtual void Wait(uint32_t milliseconds);
  // Counts per second of the performance counter; 0 when there is none.
  virtual int64_t PerformanceFrequency();
  virtual bool GetOsVersion(OsVersion* out);
  virtual bool GetMemoryStatus(MemoryStatus* out);
};

// The machine facts come from: the real machine unless a test installed another.
PLATFORM_API Machine& CurrentMachine();
// Not owned; it must outlive its use. Null returns to the real machine.
PLATFORM_API void SetMachine(Machine* machine);

}  // namespace plat::sys
