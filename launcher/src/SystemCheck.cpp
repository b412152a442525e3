/*
 * Measures the machine and grades it into six result slots: five checks that block the start and
 * one byte of advice bits. RunChecks clears the slots and the CPU probe, then runs the steps in a
 * fixed order; each writes its shown values into LauncherFields and raises its slot against limits
 * from ReadLimit, and the report text is chosen from the slots last. The machine and 3D layer come
 * from the given pointers or, when null, the current ones.
 */
#include "SystemCheck.h"

#include <cstdio>
#include <iterator>
#include <memory>

#include "LauncherFiles.h"
#include "platform/gfx/driver.h"
#include "platform/gfx/machine_3d.h"
#include "platform/sys/debug.h"
#include "platform/sys/text.h"

namespace launcher {
namespace {

// Family 5 model 3 of type 1 is an OverDrive; family 6 model 3 is the II
// OverDrive for type 1 only.
constexpr plat::sys::CpuNameRow kOwnIntelNames[] = {
    {5, 3, 1, "Pentium(R) OverDrive(R) processor"},
    {6, 3, 1, "Pentium(R) II OverDrive(R) processor"},
    {6, 3, -1, "Pentium(R) II processor"},
};

// The launcher keeps stepping bits 0-2 and shows one blank where its table has no name.
constexpr plat::sys::CpuNaming kLauncherNaming = {0x7, kOwnIntelNames, std::size(kOwnIntelNames), " "};

constexpr char kInstalled[] = "Installed";
constexpr char kNotInstalled[] = "Not installed";
constexpr char kSupported[] = "Supported";
constexpr char kNotSupported[] = "Not supported";

// Drivers of this product below the borderline version are too old for the
// game; at the borderline the player is advised.
constexpr uint32_t kCheckedDriverProduct = 4;
constexpr uint32_t kBorderlineDriverVersion = 11;
constexpr uint32_t kBytesPerMegabyteShift = 20;

// The report's field holds 255 bytes.
constexpr size_t kMaxOsText = 255;

// At most `limit` bytes of a code page 949 text, never half a character.
std::string CutText(const std::string& text, size_t limit) {
  // Steps over whole characters: with limit 255 and a two-byte character at byte 254, next is 256,
  // so the text stops at 254 bytes.
  size_t end = 0;
  while (end < text.size()) {
    const size_t next = end + plat::sys::Cp949CharLength(text, end);
    if (next > limit) break;
    end = next;
  }
  return text.substr(0, end);
}

}  // namespace

SystemCheck::SystemCheck(plat::sys::Machine* machine, plat::gfx::Machine3D* machine3D)
    : m_pMachine(machine), m_pMachine3D(machine3D), m_Cpu(machine) {}

plat::sys::Machine& SystemCheck::TheMachine() const {
  return m_pMachine != nullptr ? *m_pMachine : plat::sys::CurrentMachine();
}

plat::gfx::Machine3D& SystemCheck::TheMachine3D() const {
  return m_pMachine3D != nullptr ? *m_pMachine3D : plat::gfx::CurrentMachine3D();
}

bool SystemCheck::RunChecks(LauncherFields& fields) {
  // Clearing first lets RunChecks run again on the same object without carrying old results over.
  for (uint8_t& result : m_byResult) result = 0;
  m_Cpu.Clear();

  DetectCpu();
  CheckOsVersion(fields);
  CheckMemory(fields);

  fields.vendor = m_Cpu.GetVendorString();
  fields.cpu_name = m_Cpu.GetCPUName();
  // The field gets the clock narrowed to int32_t; both limits compare the probe's own value.
  fields.mhz = static_cast<int32_t>(m_Cpu.GetCPUMHZ());
  // Below LowerCPU fails, below UpperCPU only advises: with limits 300 and 500, a 400 MHz machine
  // gets advice, a 250 MHz one both.
  if (m_Cpu.GetCPUMHZ() < ReadLimit("LowerCPU")) m_byResult[kCheckCpu] = 1;
  if (m_Cpu.GetCPUMHZ() < ReadLimit("UpperCPU")) m_byResult[kAdvice] |= advice::kCpu;

  // Without the library the driver step is skipped, leaving the D3D object, adapter, driver and
  // accelerator fields untouched.
  if (IsDirect3DInstalled()) {
    fields.d3d_library = kInstalled;
    CheckDirect3D(fields);
  } else {
    fields.d3d_library = kNotInstalled;
    m_byResult[kCheckD3D] = 1;
  }

  // Chosen last, once every slot is set.
  fields.report = ReadText(TextsFileName(ReadLanguage()), ReportKey());
  return true;
}

bool SystemCheck::AnyCheckFailed() const {
  // Slots 0 to 4 only; the advice slot is left to AnyAdvice.
  for (int check = kCheckOs; check < kAdvice; ++check) {
    if (m_byResult[check] != 0) return true;
  }
  return false;
}

std::string SystemCheck::ReportKey() const {
  for (int check = kCheckOs; check < kAdvice; ++check) {
    // The first failing slot wins over later ones and over advice: a D3D result of 2 gives MSG32.
    if (m_byResult[check] != 0) return "MSG" + std::to_string(check) + std::to_string(m_byResult[check]);
  }
  // Lowest bit first: CPU and driver advice together (4 | 8) give MSG54.
  for (uint8_t bit : {advice::kMemory, advice::kUnused, advice::kCpu, advice::kDriver}) {
    if (m_byResult[kAdvice] & bit) return "MSG" + std::to_string(kAdvice) + std::to_string(bit);
  }
  return "MSG00";
}

void SystemCheck::DetectCpu() { m_Cpu.Identify(kLauncherNaming); }

void SystemCheck::CheckOsVersion(LauncherFields& fields) {
  plat::sys::OsVersion version;
  // An unreadable version leaves fields.os and the OS result unchanged, so this check passes.
  if (!TheMachine().GetOsVersion(&version)) return;
  const plat::sys::OsName name = plat::sys::NameOsVersion(version);
  switch (name.support) {
    case plat::sys::OsSupport::kNamed: {
      const std::string servicePack = plat::sys::Utf8ToCp949(version.service_pack);
      fields.os = CutText(plat::sys::OsNameText(name, servicePack), kMaxOsText);
      // Only a named system records its code; other cases leave m_uOsCode as it was.
      m_uOsCode = name.code;
      break;
    }
    case plat::sys::OsSupport::kUnnamed:
      // A system outside the Windows table (this one) names itself; a
      // Windows version the table does not know stays without a text.
      fields.os = CutText(plat::sys::Utf8ToCp949(version.system_name), kMaxOsText);
      break;
    case plat::sys::OsSupport::kUnsupported:
      fields.os = "Unsurpported Os Version.";
      m_byResult[kCheckOs] = 1;
      break;
  }
}

void SystemCheck::CheckMemory(LauncherFields& fields) {
  plat::sys::MemoryStatus status;
  // Like the version record: figures that cannot be read change nothing.
  if (!TheMachine().GetMemoryStatus(&status)) return;
  // Shown figures are clamped to 32 bits; anything above UINT32_MAX shows as 4294967295.
  fields.total_phys = plat::sys::Saturate32(status.total_phys);
  fields.avail_phys = plat::sys::Saturate32(status.avail_phys);
  fields.total_virtual = plat::sys::Saturate32(status.total_virtual);
  fields.avail_virtual = plat::sys::Saturate32(status.avail_virtual);
  if (status.total_phys > UINT32_MAX || status.total_virtual > UINT32_MAX) {
    plat::sys::DebugOutput("Stevik: memory figures past 4 GB show as 4294967295; the check uses " +
                           std::to_string(status.total_phys >> kBytesPerMegabyteShift) + " MB of physical memory\n");
  }
  // Compared at full width: a 32-bit figure would cap large machines at 4 GB.
  const uint64_t megabytes = status.total_phys >> kBytesPerMegabyteShift;
  // 512 MB (536870912 >> 20) under LowerMem fails; at or above LowerMem but under UpperMem it only
  // advises.
  if (megabytes < ReadLimit("LowerMem")) m_byResult[kCheckMemory] = 1;
  if (megabytes < ReadLimit("UpperMem")) m_byResult[kAdvice] |= advice::kMemory;
}

bool SystemCheck::IsDirect3DInstalled() { return TheMachine3D().Is3DLibraryInstalled(); }

void SystemCheck::CheckDirect3D(LauncherFields& fields) {
  // Failing to create the driver is result 2 of the D3D check and leaves the adapter fields unset.
  std::unique_ptr<plat::gfx::Driver> driver = TheMachine3D().Create3DDriver(nullptr);
  if (!driver) {
    fields.d3d_object = kNotSupported;
    m_byResult[kCheckD3D] = 2;
    return;
  }
  fields.d3d_object = kSupported;

  plat::gfx::AdapterIdentifier id;
  driver->GetAdapterIdentifier(0, &id);
  fields.adapter = plat::sys::Utf8ToCp949(id.description);
  fields.driver = plat::sys::Utf8ToCp949(id.driver);
  // The high 32 bits split into product and version: 0x0004000B gives product 4, version 11, the
  // borderline.
  const uint32_t product = id.driver_version_high >> 16;
  const uint32_t version = id.driver_version_high & 0xFFFF;

  plat::gfx::DeviceCaps caps;
  // Capable only if the caps can be read and include the read-scanline bit.
  const bool capable = driver->GetDeviceCaps(0, &caps) && (caps.caps & plat::gfx::caps_bit::kReadScanline) != 0;
  if (!capable) {
    fields.accelerator = kNotSupported;
    if (m_byResult[kCheckVideo] == 0) m_byResult[kCheckVideo] = 2;
    return;
  }
  fields.accelerator = kSupported;
  // Other products pass without advice; for product 4, version 10 fails with 2, 11 advises, 12
  // passes.
  if (product != kCheckedDriverProduct || m_byResult[kCheckVideo] != 0) return;
  if (version < kBorderlineDriverVersion) {
    m_byResult[kCheckVideo] = 2;
  } else if (version == kBorderlineDriverVersion) {
    m_byResult[kAdvice] |= advice::kDriver;
  }
}

}  // namespace launcher
