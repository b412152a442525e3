// The real machine: CPUID and the cycle counter through <cpuid.h>, the
// version record from uname, memory from /proc.
#include "platform/sys/machine.h"

#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>

#include "platform/sys/clock.h"
#include "platform/sys/file.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <x86intrin.h>
#define OSTRAVEL_HAS_CPUID 1
#else
#define OSTRAVEL_HAS_CPUID 0
#endif

namespace plat::sys {
namespace {

// The machine that CurrentMachine substitutes for the real one. It is atomic so that one thread
// can install it while another reads it.
std::atomic<Machine*> g_installed{nullptr};

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// "16318480 kB" as bytes; false for anything else or a figure past 64 bits.
bool ParseKilobytes(std::string_view text, uint64_t* bytes) {
  // Example: "16318480 kB" gives 16318480 * 1024 = 16710123520 bytes. Surrounding spaces are
  // ignored, but any other unit, or no digits at all, fails the parse.
  text = TrimSpace(text);
  uint64_t value = 0;
  size_t i = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    // This rejects the digit before value * 10 + digit can pass UINT64_MAX, so a long run of
    // digits fails rather than wrapping.
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  if (i == 0) return false;
  const std::string_view unit = TrimSpace(text.substr(i));
  if (unit != "kB") return false;
  if (value > UINT64_MAX / 1024) return false;
  *bytes = value * 1024;
  return true;
}

uint64_t AddressSpace() {
  struct rlimit limit {};
  // A finite soft limit on the address space is what the process may map. An unlimited one falls
  // back to the figure below.
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    return static_cast<uint64_t>(limit.rlim_cur);
  }
  // What a process may map: the lower half of the 48-bit space on 64-bit
  // systems, 3 GB on 32-bit ones.
  return sizeof(void*) == 8 ? (uint64_t{1} << 47) : (uint64_t{3} << 30);
}

uint64_t AddressSpaceUsed() {
  std::string statm;
  if (!ReadWholeFile("/proc/self/statm", &statm)) return 0;
  // The first field of statm is the program's total size in pages. When the file cannot be read,
  // zero is reported, so all of the address space counts as free.
  const uint64_t pages = std::strtoull(statm.c_str(), nullptr, 10);
  const long page_size = ::sysconf(_SC_PAGESIZE);
  return pages * static_cast<uint64_t>(page_size > 0 ? page_size : 4096);
}

// One os-release value: shell-like quoting with double or single quotes and
// backslash escapes inside double quotes.
std::string UnquoteValue(std::string_view value) {
  value = TrimSpace(value);
  if (value.size() < 2 || (value.front() != '"' && value.front() != '\'')) return std::string(value);
  const char quote = value.front();
  std::string text;
  // An unterminated quote takes the rest of the value. Only double quotes honour backslashes, so
  // "a\"b" gives a"b while 'a\'b' stops at the second quote.
  for (size_t i = 1; i < value.size() && value[i] != quote; ++i) {
    if (quote == '"' && value[i] == '\\' && i + 1 < value.size()) ++i;
    text += value[i];
  }
  return text;
}

std::string ReadOsRelease() {
  std::string text;
  for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
    if (ReadWholeFile(file, &text)) return text;
  }
  return {};
}

Machine& RealMachine() {
  // The machine is never destroyed, so it stays usable from other static destructors at exit.
  static Machine* machine = new Machine;  // used until the process ends
  return *machine;
}

}  // namespace

bool ParseMeminfo(std::string_view meminfo, uint64_t address_space, uint64_t address_space_used, MemoryStatus* out) {
  struct Figure {
    std::string_view key;
    uint64_t value = 0;
    bool seen = false;
  };
  Figure figures[] = {{"MemTotal"}, {"MemAvailable"}, {"MemFree"}, {"Buffers"},
                      {"Cached"},   {"SwapTotal"},    {"SwapFree"}};
  // A line without a colon is skipped. For each listed key only its first line counts. A listed
  // key whose value is malformed fails the whole parse, not just that figure.
  while (!meminfo.empty()) {
    const size_t end = meminfo.find('\n');
    const std::string_view line = meminfo.substr(0, end);
    meminfo = end == std::string_view::npos ? std::string_view() : meminfo.substr(end + 1);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view key = TrimSpace(line.substr(0, colon));
    for (Figure& figure : figures) {
      if (figure.key != key || figure.seen) continue;
      if (!ParseKilobytes(line.substr(colon + 1), &figure.value)) return false;
      figure.seen = true;
    }
  }
  // The names bind by position, so they must stay in the same order as the initialisers of
  // `figures`.
  const auto& [total, available, free, buffers, cached, swap_total, swap_free] = figures;
  // Only MemTotal is required. The other figures default to zero when absent.
  if (!total.seen || out == nullptr) return false;
  MemoryStatus status;
  status.total_phys = total.value;
  // Kernels before 3.14 have no MemAvailable: free memory and the caches it can drop.
  const uint64_t estimate = free.value + buffers.value + cached.value;
  status.avail_phys = available.seen ? available.value : estimate;
  if (status.avail_phys > status.total_phys) status.avail_phys = status.total_phys;
  status.total_page_file = status.total_phys + swap_total.value;
  status.avail_page_file =
      status.avail_phys + (swap_free.value < swap_total.value ? swap_free.value : swap_total.value);
  status.total_virtual = address_space;
  // If more is in use than the limit allows, this is zero instead of an unsigned wrap.
  status.avail_virtual = address_space_used < address_space ? address_space - address_space_used : 0;
  *out = status;
  return true;
}

std::string OsReleaseName(std::string_view os_release) {
  std::string pretty, name, version;
  while (!os_release.empty()) {
    const size_t end = os_release.find('\n');
    const std::string_view line = TrimSpace(os_release.substr(0, end));
    os_release = end == std::string_view::npos ? std::string_view() : os_release.substr(end + 1);
    const size_t equals = line.find('=');
    // Blank lines, '#' comment lines and lines without '=' are skipped. A later duplicate key
    // overwrites an earlier one.
    if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
    const std::string_view key = TrimSpace(line.substr(0, equals));
    const std::string value = UnquoteValue(line.substr(equals + 1));
    if (key == "PRETTY_NAME") pretty = value;
    if (key == "NAME") name = value;
    if (key == "VERSION") version = value;
  }
  // Preference runs PRETTY_NAME, then "NAME VERSION", then NAME alone. The result is empty when
  // none is set.
  if (!pretty.empty()) return pretty;
  if (!name.empty() && !version.empty()) return name + " " + version;
  return name;
}

OsName NameOsVersion(const OsVersion& version) {
  struct Known {
    uint32_t platform_id;
    uint32_t number;  // the minor version of the 9x family, the major of the NT family
    uint32_t code;
    const char* format;
  };
  static constexpr Known kKnown[] = {
      {kPlatformWin9x, 10, 1, "MicrosoftR Windows 98(TM) %s"},
      {kPlatformWin9x, 90, 2, "MicrosoftR Windows Millenium(TM) %s"},
      {kPlatformNt, 5, 4, "MicrosoftR Windows 2000(TM) %s"},
  };
  // Any other platform yields a default OsName. A recognised platform with an unlisted number
  // yields kUnnamed with no format.
  if (version.platform_id != kPlatformWin9x && version.platform_id != kPlatformNt) return OsName{};
  const uint32_t number = version.platform_id == kPlatformNt ? version.major : version.minor;
  for (const Known& known : kKnown) {
    if (known.platform_id == version.platform_id && known.number == number) {
      return OsName{OsSupport::kNamed, known.code, known.format};
    }
  }
  return OsName{OsSupport::kUnnamed, 0, nullptr};
}

std::string OsNameText(const OsName& name, std::string_view service_pack) {
  if (name.format == nullptr) return {};
  std::string text = name.format;
  // Only the first "%s" is replaced. A format without one is returned unchanged.
  const size_t slot = text.find("%s");
  if (slot != std::string::npos) text.replace(slot, 2, service_pack);
  return text;
}

Machine::~Machine() = default;

bool Machine::Cpuid(uint32_t function, CpuidRegisters* out) {
  CpuidRegisters registers;
  bool present = false;
#if OSTRAVEL_HAS_CPUID
  // A 32-bit processor may lack the instruction; the maximum answers 0 then.
  present = __get_cpuid_max(0, nullptr) != 0;
  // Subleaf 0 is always requested. When the instruction is absent, `out` still receives the
  // default-built registers and the result is false.
  if (present) __cpuid_count(function, 0, registers.eax, registers.ebx, registers.ecx, registers.edx);
#else
  (void)function;
#endif
  if (out != nullptr) *out = registers;
  return present;
}

uint64_t Machine::ReadCycleCounter() {
#if OSTRAVEL_HAS_CPUID
  // The identification instruction on either side keeps the reading from
  // moving past the instructions around it.
  CpuidRegisters ignored;
  Cpuid(0, &ignored);
  const uint64_t counter = __rdtsc();
  Cpuid(0, &ignored);
  return counter;
#else
  // Without the identification instruction there is no counter to read, so callers get 0.
  return 0;
#endif
}

uint32_t Machine::Milliseconds() { return TickCount(); }

void Machine::Wait(uint32_t milliseconds) { Sleep(milliseconds); }

int64_t Machine::PerformanceFrequency() { return sys::PerformanceFrequency(); }

bool Machine::GetOsVersion(OsVersion* out) {
  struct utsname names {};
  if (out == nullptr || ::uname(&names) != 0) return false;
  OsVersion version;
  // The platform and version numbers are fixed constants, so callers that branch on them see one
  // steady answer. The real kernel's name and release go into service_pack.
  version.platform_id = kPlatformNt;
  version.major = kLinuxReportedMajor;
  version.minor = kLinuxReportedMinor;
  version.service_pack = std::string(names.sysname) + " " + names.release;
  const std::string distribution = OsReleaseName(ReadOsRelease());
  // Example: a distribution name D gives "D, " followed by the kernel text. Without os-release the
  // kernel text stands alone.
  version.system_name = distribution.empty() ? version.service_pack : distribution + ", " + version.service_pack;
  *out = version;
  return true;
}

bool Machine::GetMemoryStatus(MemoryStatus* out) {
  std::string meminfo;
  if (!ReadWholeFile("/proc/meminfo", &meminfo)) return false;
  // The address-space figures are taken afresh on every call, alongside the meminfo text.
  return ParseMeminfo(meminfo, AddressSpace(), AddressSpaceUsed(), out);
}

Machine& CurrentMachine() {
  Machine* installed = g_installed.load();
  // An installed machine wins. SetMachine(nullptr) returns to the real one.
  return installed != nullptr ? *installed : RealMachine();
}

// Nothing here deletes the installed machine, so the caller keeps it alive for as long as it stays
// installed.
void SetMachine(Machine* machine) { g_installed.store(machine); }

}  // namespace plat::sys
