#pragma once
// A machine staged in code: processor, clocks, version record, memory and 3D
// adapters. Its clock moves only when a measurement waits, and its cycle
// counter runs at exactly `mhz`, so every probe answers the same on every run.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/driver.h"
#include "platform/gfx/machine_3d.h"
#include "platform/gfx/recording.h"
#include "platform/sys/machine.h"

namespace testing_machine {

using plat::sys::CpuidRegisters;

// Copies four characters in host byte order, the same layout CPUID registers use for text.
inline uint32_t Word(const char* four) {
  uint32_t word = 0;
  std::memcpy(&word, four, 4);
  return word;
}

// The vendor registers of function 0: EBX, EDX, ECX hold the text in that order.
inline CpuidRegisters VendorFunction(uint32_t highest, const char* vendor12) {
  // The braces fill EAX, EBX, ECX and EDX, so characters 8–11 go in the third field and 4–7 in the
  // fourth.
  return CpuidRegisters{highest, Word(vendor12), Word(vendor12 + 8), Word(vendor12 + 4)};
}

inline uint32_t Signature(uint32_t type, uint32_t family, uint32_t model, uint32_t stepping) {
  // Type goes in bits 12–13, family in 8–11, model in 4–7 and stepping in 0–3; (0, 6, 8, 3) gives
  // 0x683. Nothing is masked, so a field wider than its bits spills into the next one.
  return type << 12 | family << 8 | model << 4 | stepping;
}

class FakeMachine : public plat::sys::Machine, public plat::gfx::Machine3D {
 public:
  FakeMachine() {
    StageIntel(Signature(0, 6, 8, 3), 0x0383FBFF);
    os.platform_id = plat::sys::kPlatformNt;
    os.major = 5;
    os.minor = 0;
    os.service_pack = "Service Pack 4";
    SetMemoryMegabytes(512);
    adapters = plat::gfx::DefaultRecordingAdapters();
    adapters[0].identifier.description = "Staged 3D Accelerator";
    adapters[0].identifier.driver = "staged.drv";
    SetDriverVersion(4, 12);
  }

  // Clearing the map leaves no extended functions. Function 0 claims functions up to 2, but
  // anything absent from the map reads as all zeros.
  void StageIntel(uint32_t signature, uint32_t features) {
    cpuid.clear();
    cpuid[0] = VendorFunction(2, "GenuineIntel");
    cpuid[1] = CpuidRegisters{signature, 0, 0, features};
  }
  // With a brand text, the extended functions answer it; without, function
  // 0x80000000 answers 0.
  void StageAmd(uint32_t signature, uint32_t features, uint32_t extended_features, const std::string& brand) {
    cpuid.clear();
    cpuid[0] = VendorFunction(1, "AuthenticAMD");
    cpuid[1] = CpuidRegisters{signature, 0, 0, features};
    // Without a brand, 0x80000000 is absent from the map, so Cpuid answers it with zeros.
    if (brand.empty()) return;
    cpuid[0x80000000] = CpuidRegisters{0x80000004, 0, 0, 0};
    cpuid[0x80000001] = CpuidRegisters{0, 0, 0, extended_features};
    char text[48] = {};
    // A brand is cut at 48 characters, and a shorter one is padded with zeros. A full 48 have no
    // terminator.
    std::memcpy(text, brand.data(), brand.size() < 48 ? brand.size() : 48);
    for (uint32_t chunk = 0; chunk < 3; ++chunk) {
      const char* p = text + chunk * 16;
      // Functions 0x80000002, 0x80000003 and 0x80000004 each carry 16 characters of the brand.
      cpuid[0x80000002 + chunk] = CpuidRegisters{Word(p), Word(p + 4), Word(p + 8), Word(p + 12)};
    }
  }
  void SetMemoryMegabytes(uint64_t megabytes) {
    // 512 MB gives 536870912 bytes, with half of them free and a page file of twice that. The
    // virtual figures are fixed whatever the size.
    memory.total_phys = megabytes << 20;
    memory.avail_phys = memory.total_phys / 2;
    memory.total_page_file = memory.total_phys * 2;
    memory.avail_page_file = memory.total_phys;
    memory.total_virtual = uint64_t{2047} << 20;
    memory.avail_virtual = uint64_t{2000} << 20;
  }
  void SetDriverVersion(uint32_t product, uint32_t version) {
    // The product takes the high 16 bits. A version above 0xFFFF would spill into the product.
    adapters[0].identifier.driver_version_high = product << 16 | version;
  }

  // Every call is counted, even when there is no CPUID. *out is zeroed first, so a false answer or
  // an unknown function leaves zeros.
  bool Cpuid(uint32_t function, CpuidRegisters* out) override {
    ++cpuid_calls;
    *out = CpuidRegisters{};
    if (!has_cpuid) return false;
    auto found = cpuid.find(function);
    if (found != cpuid.end()) *out = found->second;
    return true;
  }
  uint64_t ReadCycleCounter() override { return cycles; }
  uint32_t Milliseconds() override { return milliseconds; }
  // Time and cycles advance together. Wait(10) at 866 MHz adds 8660000 cycles, so any
  // cycles-per-time measurement gives exactly mhz.
  void Wait(uint32_t ms) override {
    ++waits;
    milliseconds += ms;
    cycles += uint64_t{ms} * mhz * 1000;
  }
  int64_t PerformanceFrequency() override { return performance_frequency; }
  // When the record is unreadable, *out is left untouched.
  bool GetOsVersion(plat::sys::OsVersion* out) override {
    if (os_readable) *out = os;
    return os_readable;
  }
  bool GetMemoryStatus(plat::sys::MemoryStatus* out) override {
    if (memory_readable) *out = memory;
    return memory_readable;
  }
  bool Is3DLibraryInstalled() override { return library_installed; }
  std::unique_ptr<plat::gfx::Driver> Create3DDriver(std::string* error) override {
    if (!driver_works) {
      if (error != nullptr) *error = "no 3D layer on the staged machine";
      return nullptr;
    }
    // Adapters are handed to the recording backend on every call, so edits made after construction
    // reach the next driver.
    plat::gfx::SetRecordingAdapters(adapters);
    return plat::gfx::CreateDriver(plat::gfx::Backend::kRecording, error);
  }

  std::map<uint32_t, CpuidRegisters> cpuid;
  bool has_cpuid = true;
  uint32_t mhz = 866;
  uint64_t cycles = 5000000;
  uint32_t milliseconds = 100000;
  int64_t performance_frequency = 3579545;
  plat::sys::OsVersion os;
  bool os_readable = true;
  plat::sys::MemoryStatus memory;
  bool memory_readable = true;
  bool library_installed = true;
  bool driver_works = true;
  std::vector<plat::gfx::RecordingAdapter> adapters;

  int cpuid_calls = 0;
  int waits = 0;
};

// Installs a fake machine as the current one for a scope.
class ScopedMachine {
 public:
  // The machine is not owned and must outlive the scope.
  explicit ScopedMachine(FakeMachine* machine) {
    plat::sys::SetMachine(machine);
    plat::gfx::SetMachine3D(machine);
  }
  // Both layers are reset to none, not to a machine installed earlier.
  ~ScopedMachine() {
    plat::sys::SetMachine(nullptr);
    plat::gfx::SetMachine3D(nullptr);
  }
  // Copying is forbidden, so the layers are cleared only once.
  ScopedMachine(const ScopedMachine&) = delete;
  ScopedMachine& operator=(const ScopedMachine&) = delete;
};

}  // namespace testing_machine
