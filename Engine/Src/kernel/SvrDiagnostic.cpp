/*
 * Reports the machine to the log and stops the program on hardware it rejects. GetInfo identifies
 * the CPU. GetInfoWin, GetInfoMem and GetInfo3D log the OS, the memory figures, and every graphics
 * adapter's identity, caps and display mode. Each rejection goes through Fatal to the message-box
 * server. The name lookups for Intel processors and cache descriptors read fixed tables in this
 * file.
 */
#include "SvrDiagnostic.h"

#include <cstdint>
#include <iterator>
#include <memory>

#include "kernel/DiagnosticCaps.h"
#include "Kernel.h"
#include "StrHelpers.h"
#include "platform/gfx/driver.h"
#include "platform/gfx/machine_3d.h"
#include "platform/sys/machine.h"
#include "platform/sys/text.h"

namespace {

// The one instance that GetInst hands out.
SvrDiagnostic g_SvrDiagnostic;

// Fatal reports go to the message-box server, whose box ends the program.
constexpr unsigned kFatalTarget = 4;

// Family 6 model 3 is the II OverDrive whatever its type.
constexpr plat::sys::CpuNameRow kOwnIntelNames[] = {
    {6, 3, -1, "Pentium(R) II OverDrive(R) processor"},
};

// The naming handed to both CPU identification and the Intel name lookup, so the two agree on the
// engine's own name rows.
constexpr plat::sys::CpuNaming kEngineNaming = {0xF, kOwnIntelNames, std::size(kOwnIntelNames), ""};

struct CacheDescriptor {
  u8 descriptor;
  const char* text;
};

// A cache descriptor byte mapped to its text; GetIntelCacheDescription searches it linearly.
constexpr CacheDescriptor kCacheDescriptors[] = {
    {0x01, "Instruction TLB, 4Kb pages, 4-way set associative, 32 entries"},
    {0x02, "Instruction TLB, 4Mb pages, fully associative, 2 entries"},
    {0x03, "Data TLB, 4Kb pages, 4-way set associative, 64 entries"},
    {0x04, "Data TLB, 4Mb pages, 4-way set associative, 8 entries"},
    {0x06, "8KB instruction cache, 4-way set associative, 32 byte line size"},
    {0x08, "16KB instruction cache, 4-way set associative, 32 byte line size"},
    {0x0A, "8KB data cache 2-way set associative, 32 byte line size"},
    {0x0C, "16KB data cache, 4-way set associative, 32 byte line size"},
    {0x40, "No L2 cache"},
    {0x41, "Unified cache, 32 byte cache line, 4-way set associative, 128Kb"},
    {0x42, "Unified cache, 32 byte cache line, 4-way set associative, 256Kb"},
    {0x43, "Unified cache, 32 byte cache line, 4-way set associative, 512Kb"},
    {0x44, "Unified cache, 32 byte cache line, 4-way set associative, 1Mb"},
    {0x45, "Unified cache, 32 byte cache line, 4-way set associative, 2Mb"},
};

// A plain count of bytes, compared with the saturated total before any rounding.
constexpr u32 kMinimumPhysical = 48000000;
constexpr u32 kMebibyte = 1048576;
constexpr u32 kRequiredPhysical = 62914560;  // 60 MiB

void LogLine(const std::string& text) { Kernel::Log(text.c_str(), false); }

void Fatal(const char* text) { Kernel::Error(0, kFatalTarget, text); }

u16 High16(u32 value) { return static_cast<u16>(value >> 16); }
u16 Low16(u32 value) { return static_cast<u16>(value & 0xFFFF); }

}  // namespace

SvrDiagnostic* SvrDiagnostic::GetInst() { return &g_SvrDiagnostic; }

SvrDiagnostic::SvrDiagnostic() { m_strName = "SvrDiagnostic"; }

SvrDiagnostic::~SvrDiagnostic() = default;

// Clears the CPU record so that a later GetInfo starts from nothing.
bool SvrDiagnostic::Create(void*) {
  m_Cpu.Clear();
  Kernel::Log("[SvrDiagnostic] created.", false);
  return true;
}

void SvrDiagnostic::Destroy() { Kernel::Log("[SvrDiagnostic] destroyed.", false); }

bool SvrDiagnostic::GetInfo() { return m_Cpu.Identify(kEngineNaming); }

const char* SvrDiagnostic::GetIntelProcName(u32 type, u32 family, u32 model, u32) {
  return plat::sys::IntelNameOf(kEngineNaming, type, family, model);
}

void SvrDiagnostic::GetIntelCacheDescription(u8 descriptor, std::string* out) {
  // An unknown descriptor, or a null out, leaves *out unchanged.
  for (const CacheDescriptor& entry : kCacheDescriptors) {
    if (entry.descriptor == descriptor) {
      if (out != nullptr) *out = entry.text;
      return;
    }
  }
}

// 0x800 when the 3D library is installed, otherwise 0x700.
u32 SvrDiagnostic::GetDXVersion() { return plat::gfx::CurrentMachine3D().Is3DLibraryInstalled() ? 0x800 : 0x700; }

void SvrDiagnostic::GetInfoWin() {
  plat::sys::OsVersion version;
  // If the OS version cannot be read, nothing is logged and nothing is rejected.
  if (!plat::sys::CurrentMachine().GetOsVersion(&version)) return;
  const plat::sys::OsName name = plat::sys::NameOsVersion(version);
  if (name.support == plat::sys::OsSupport::kUnsupported) {
    Fatal("Unsurpported Os Version.");
  } else if (name.support == plat::sys::OsSupport::kNamed) {
    const std::string servicePack = plat::sys::Utf8ToCp949(version.service_pack);
    LogLine(" + " + plat::sys::OsNameText(name, servicePack));
    m_uWinVer = name.code;
  }
}

void SvrDiagnostic::GetInfoMem() {
  plat::sys::MemoryStatus status;
  if (!plat::sys::CurrentMachine().GetMemoryStatus(&status)) return;
  // The report keeps the 32-bit figures of the classic memory status.
  const u32 totalPhys = plat::sys::Saturate32(status.total_phys);
  const auto figure = [](const char* label, std::uint64_t bytes) {
    LogLine(Tolm::MakeFS("    + %s : %lu", label, static_cast<unsigned long>(plat::sys::Saturate32(bytes))));
  };
  LogLine(" + MEMORY INFORMATION");
  figure("Total Phys. Mem", status.total_phys);
  // The first check is on raw bytes, against 48,000,000.
  if (totalPhys < kMinimumPhysical) {
    LogLine("    + Memory Error (Must 48MB higher)");
    Fatal("Memory Error (Must 48MB higher)");
  }
  figure("Avail Phys. Mem", status.avail_phys);
  figure("Total Page File", status.total_page_file);
  figure("Avail Page File", status.avail_page_file);
  figure("Total Virtual  ", status.total_virtual);
  figure("Avail Virtual  ", status.avail_virtual);
  // The second check rounds down to whole MiB: 62,000,000 bytes is 59 MiB, or 61,865,984 bytes,
  // which is below 62,914,560 and so fatal.
  if (totalPhys / kMebibyte * kMebibyte < kRequiredPhysical) Fatal("Require more than 64M Memory.");
}

void SvrDiagnostic::GetInfo3D() {
  std::unique_ptr<plat::gfx::Driver> driver = plat::gfx::CurrentMachine3D().Create3DDriver(nullptr);
  // Without a 3D driver the caps and display-mode reports cannot run, so the method returns after
  // the fatal report.
  if (!driver) {
    LogLine("    + DX don't supports D3D");
    Fatal("DX don't supports D3D");
    return;
  }
  LogLine("    + DX supports D3D");

  const u32 adapters = driver->AdapterCount();
  LogLine(" + VIDEOCARD INFORMATION");
  for (u32 adapter = 0; adapter < adapters; ++adapter) {
    plat::gfx::AdapterIdentifier id;
    driver->GetAdapterIdentifier(adapter, &id);
    LogLine(Tolm::MakeFS("    + Adapter %u", adapter));
    LogLine("       + Description : " + plat::sys::Utf8ToCp949(id.description));
    LogLine("       + Driver : " + plat::sys::Utf8ToCp949(id.driver));
    // The high and low words of the two version dwords give the product, version, sub-version and
    // build.
    LogLine(Tolm::MakeFS("       + Product : 0x%x", High16(id.driver_version_high)));
    LogLine(Tolm::MakeFS("       + Version : 0x%x", Low16(id.driver_version_high)));
    LogLine(Tolm::MakeFS("       + SubVersion : 0x%x", High16(id.driver_version_low)));
    LogLine(Tolm::MakeFS("       + Build : 0x%x", Low16(id.driver_version_low)));
    LogLine(Tolm::MakeFS("       + VendorId : 0x%x", id.vendor_id));
    LogLine(Tolm::MakeFS("       + DeviceId : 0x%x", id.device_id));
    LogLine(Tolm::MakeFS("       + SubSysId : 0x%x", id.subsys_id));
    LogLine(Tolm::MakeFS("       + Revision : 0x%x", id.revision));
    LogLine(Tolm::MakeFS("       + WHQLLevel : 0x%x", id.whql_level));

    plat::gfx::DeviceCaps caps;
    // An adapter whose caps cannot be read skips only the caps lines; its identity is already
    // logged.
    if (!driver->GetDeviceCaps(adapter, &caps)) continue;
    LogLine("    + D3DCaps : HAL");
    for (const std::string& line : diagnostic::CapsReportLines(caps)) LogLine(line);
  }

  LogLine(" + PRESCREEN INFORMATION");
  // A second pass, so that every adapter's identity and caps come before any display mode.
  for (u32 adapter = 0; adapter < adapters; ++adapter) {
    plat::gfx::DisplayMode mode;
    driver->GetDisplayMode(adapter, &mode);
    LogLine(Tolm::MakeFS("    + Adapter %u", adapter));
    LogLine(Tolm::MakeFS("       + Width : %u", mode.width));
    LogLine(Tolm::MakeFS("       + Height : %u", mode.height));
    LogLine(Tolm::MakeFS("       + RefreshRate : %u", mode.refresh_rate));
    LogLine(Tolm::MakeFS("       + D3DFORMAT : %u", static_cast<u32>(mode.format)));
  }
}
