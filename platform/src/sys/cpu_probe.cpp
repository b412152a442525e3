// Processor identification and clock measurement on the current machine.
#include "platform/sys/cpu_probe.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace plat::sys {
namespace {

// Vendor strings are compared with memcmp over CpuProbe::kVendorLength bytes, not as C strings.
constexpr char kIntelVendor[] = "GenuineIntel";
constexpr char kAmdVendor[] = "AuthenticAMD";
constexpr uint32_t kTries = 50;
// The starting minimum for GetRDTSCOverHead; any pair difference below it replaces it.
constexpr uint32_t kOverheadStart = 16777215;

// Copies the register's bytes in machine order, so register contents become characters in memory
// order.
void StoreWord(uint32_t word, char* out) { std::memcpy(out, &word, sizeof word); }

bool VendorIs(const char* vendor, const char* expected) {
  return std::memcmp(vendor, expected, CpuProbe::kVendorLength) == 0;
}

// The names both programs give Intel's processors; where they differ, each
// program's own rows come first (CpuNaming).
constexpr CpuNameRow kSharedIntelNames[] = {
    {4, 4, -1, "486(TM) SL processor"},
    {4, 7, -1, "Write-Back Enhanced DX2(TM) processor"},
    {4, 8, 1, "DX4(TM) OverDrive(R) processor"},
    {4, 8, -1, "DX4(TM) processor"},
    {5, 1, 1, "Pentium(R) OverDrive(R) processor"},
    {5, 2, 1, "Pentium(R) OverDrive(R) processor"},
    {5, 4, 1, "Pentium(R) OverDrive(R) processor"},
    {5, 1, -1, "Pentium(R) processor"},
    {5, 2, -1, "Pentium(R) processor"},
    {5, 3, -1, "Pentium(R) processor"},
    {5, 4, -1, "Pentium(R) processor"},
    {6, 1, -1, "Pentium(R) Pro processor"},
    {6, 5, -1, "Pentium(R) II processor"},
    {6, 6, -1, "Celeron(TM) processor"},
    {6, 7, -1, "Pentium(R) III processor"},
    {6, 8, -1, "Pentium(R) III processor"},
    {6, 10, -1, "Pentium(R) III Xeon processor"},
};

// The first matching row wins, and a row type below 0 matches any type. Type-specific rows must
// therefore come before wildcard rows, as with the OverDrive rows of family 5.
const CpuNameRow* FindRow(const CpuNameRow* rows, size_t count, uint32_t type, uint32_t family, uint32_t model) {
  for (size_t i = 0; i < count; ++i) {
    const CpuNameRow& row = rows[i];
    if (row.family == family && row.model == model && (row.type < 0 || static_cast<uint32_t>(row.type) == type)) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

const char* LookupIntelName(const CpuNameRow* rows, size_t count, uint32_t type, uint32_t family, uint32_t model) {
  if (const CpuNameRow* row = FindRow(rows, count, type, family, model)) return row->name;
  // In families 4 to 6 a miss answers nullptr, so Identify substitutes naming.unnamed. For
  // example, family 5 model 7 gives nullptr, while family 15 gives "Unknown processor".
  if (family >= 4 && family <= 6) return nullptr;
  return "Unknown processor";
}

const char* IntelNameOf(const CpuNaming& naming, uint32_t type, uint32_t family, uint32_t model) {
  // The program's own rows are searched before the shared table, so they override it for the same
  // family and model.
  if (const CpuNameRow* own = FindRow(naming.rows, naming.row_count, type, family, model)) return own->name;
  return LookupIntelName(kSharedIntelNames, std::size(kSharedIntelNames), type, family, model);
}

void CpuProbe::Clear() {
  identified_ = false;
  features_ = clock_ = highest_function_ = 0;
  type_ = family_ = model_ = stepping_ = 0;
  performance_ = seconds_per_clock_ = 1.0f;
}

bool CpuProbe::Identify(const CpuNaming& naming) {
  if (identified_) return true;
  // Set before probing, so a second call answers true without probing or measuring again.
  identified_ = true;
  // Starts the clock measurement first, so the identification work below overlaps the wait that
  // GetMHZ makes.
  StartGetMHZ();

  // If Cpuid fails, GetCPUIDString writes nothing, so vendor_ stays all zero and matches neither
  // vendor.
  std::memset(vendor_, 0, sizeof vendor_);
  highest_function_ = GetCPUIDString(0, vendor_);
  if (VendorIs(vendor_, kIntelVendor)) {
    features_ = GetCPUID_EDX(1);
    ReadSignature(naming);
    const char* name = IntelNameOf(naming, type_, family_, model_);
    if (name == nullptr) name = naming.unnamed;
    std::snprintf(name_, sizeof name_, "%s", name);
  } else if (VendorIs(vendor_, kAmdVendor)) {
    // When the extended function answers nonzero, the name is read as three 16-byte chunks placed
    // one after another in name_.
    if (GetCPUID_EAX(kExtendedFunction) != 0) {
      features_ = GetCPUID_EDX(kExtendedFunction + 1);
      for (uint32_t chunk = 0; chunk < 3; ++chunk) {
        GetCPUIDStringAMD(kExtendedFunction + 2 + chunk, name_ + chunk * 16);
      }
    } else {
      features_ = GetCPUID_EDX(1);
    }
    ReadSignature(naming);
  }

  GetPerformanceFreq();
  clock_ = GetMHZ();
  // A machine whose counter does not run (no x86) keeps 1.0 rather than
  // an infinite figure.
  if (clock_ != 0) seconds_per_clock_ = 1.0f / (static_cast<float>(clock_) * 1000000.0f);
  return true;
}

void CpuProbe::ReadSignature(const CpuNaming& naming) {
  const uint32_t signature = GetCPUID_EAX(1);
  // Type comes from bits 12 to 13, family from bits 8 to 11 and model from bits 4 to 7. For
  // example, 0x0673 gives type 0, family 6 and model 7, which names "Pentium(R) III processor".
  type_ = (signature >> 12) & 0x3;
  family_ = (signature >> 8) & 0xF;
  model_ = (signature >> 4) & 0xF;
  // Stepping keeps whichever bits naming.stepping_mask selects.
  stepping_ = signature & naming.stepping_mask;
}

uint32_t CpuProbe::GetCPUID_EAX(uint32_t function) const {
  CpuidRegisters registers;
  // Unlike GetCPUIDString, this ignores whether Cpuid succeeded.
  TheMachine().Cpuid(function, &registers);
  return registers.eax;
}

uint32_t CpuProbe::GetCPUID_EDX(uint32_t function) const {
  CpuidRegisters registers;
  TheMachine().Cpuid(function, &registers);
  return registers.edx;
}

uint32_t CpuProbe::GetCPUIDString(uint32_t function, char* out) const {
  CpuidRegisters registers;
  if (!TheMachine().Cpuid(function, &registers)) return 0;
  // The vendor string is built from the registers in the order ebx, edx, ecx.
  StoreWord(registers.ebx, out);
  StoreWord(registers.edx, out + 4);
  StoreWord(registers.ecx, out + 8);
  return registers.eax;
}

void CpuProbe::GetCPUIDStringAMD(uint32_t function, char* out) const {
  CpuidRegisters registers;
  if (!TheMachine().Cpuid(function, &registers)) return;
  StoreWord(registers.eax, out);
  StoreWord(registers.ebx, out + 4);
  StoreWord(registers.ecx, out + 8);
  StoreWord(registers.edx, out + 12);
}

// Keeps the low 32 bits; callers take unsigned differences, which stay correct across one wrap.
uint32_t CpuProbe::GetRDTSC() const { return static_cast<uint32_t>(TheMachine().ReadCycleCounter()); }

// Answers the smallest gap seen between back-to-back counter reads over kTries pairs.
uint32_t CpuProbe::GetRDTSCOverHead() const {
  uint32_t smallest = kOverheadStart;
  for (uint32_t i = 0; i < kTries; ++i) {
    const uint32_t first = GetRDTSC();
    const uint32_t second = GetRDTSC();
    if (second - first < smallest) smallest = second - first;
  }
  return smallest;
}

// Rounds to the nearest step within the hundred, and a tie goes up. For example, 733 has rest 33:
// steps 20 and 33 are not above it, so upper lands on 50, up is 17 and down is 0, giving 733. For
// 498, the rest 98 stops at 100, up is 2 and down is 8, giving 500.
uint32_t CpuProbe::RoundMHZ(uint32_t mhz) {
  static constexpr uint32_t kSteps[] = {0, 20, 33, 50, 60, 66, 80, 90, 100};
  const uint32_t rest = mhz % 100;
  size_t upper = 1;
  while (kSteps[upper] <= rest) ++upper;  // the last step, 100, is above every rest
  const uint32_t up = kSteps[upper] - rest;
  const uint32_t down = rest - kSteps[upper - 1];
  // Rounding up is clamped at UINT32_MAX instead of wrapping.
  if (up <= down) return mhz > UINT32_MAX - up ? UINT32_MAX : mhz + up;
  return mhz - down;
}

void CpuProbe::StartGetMHZ() {
  counter_start_ = GetRDTSC();
  time_start_ = TheMachine().Milliseconds();
}

// Cycles per microsecond is the clock in MHz. For example, 125000000 cycles over 250 ms is
// 125000000 / 250000 = 500, which RoundMHZ keeps at 500.
uint32_t CpuProbe::GetMHZ() {
  Machine& machine = TheMachine();
  uint32_t elapsed = 0;
  // Waiting in small steps rather than spinning: the counter runs on
  // regardless, and a fake clock moves only when waited on.
  while ((elapsed = machine.Milliseconds() - time_start_) < kMeasureMilliseconds) machine.Wait(1);
  const uint32_t cycles = GetRDTSC() - counter_start_;
  const uint32_t microseconds = elapsed * 1000;
  // Guards the division when no time has elapsed.
  if (microseconds == 0) return 0;
  return RoundMHZ(cycles / microseconds);
}

bool CpuProbe::GetPerformanceFreq() {
  const int64_t frequency = TheMachine().PerformanceFrequency();
  // A frequency of zero or below leaves performance_ as it was and answers false.
  if (frequency <= 0) return false;
  performance_ = static_cast<float>(static_cast<uint32_t>(frequency));
  return true;
}

}  // namespace plat::sys
