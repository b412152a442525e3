// The machine facts shared by the engine and the launcher: 32-bit figures,
// the memory and version records of Linux, and the processor probes run on
// a staged machine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FakeMachine.h"
#include "platform/gfx/driver.h"
#include "platform/gfx/machine_3d.h"
#include "platform/sys/cpu_probe.h"
#include "platform/sys/machine.h"

namespace {

using plat::sys::CpuProbe;
using testing_machine::FakeMachine;
using testing_machine::Signature;

TEST(Saturate32, KeepsWhatFitsAndCapsTheRestInsteadOfWrapping) {
  EXPECT_EQ(plat::sys::Saturate32(0), 0u);
  EXPECT_EQ(plat::sys::Saturate32(0xFFFFFFFFull), 0xFFFFFFFFu);
  // 0x100000000 is 2^32, so a plain cast to 32 bits would give 0. It becomes the largest 32-bit
  // value instead, as does 16 GiB.
  EXPECT_EQ(plat::sys::Saturate32(0x100000000ull), 0xFFFFFFFFu);  // 4 GiB would wrap to 0
  EXPECT_EQ(plat::sys::Saturate32(uint64_t{16} << 30), 0xFFFFFFFFu);
}

TEST(ParseMeminfo, ReadsTheFiguresAndRefusesMalformedOnes) {
  const std::string meminfo =
      "MemTotal:       16318480 kB\nMemFree:         1000000 kB\nMemAvailable:    8000000 kB\n"
      "Buffers:          200000 kB\nCached:          3000000 kB\nSwapTotal:       2097148 kB\n"
      "SwapFree:        2000000 kB\nHugePages_Total:       0\n";
  plat::sys::MemoryStatus status;
  // The figures are in kB and multiplied by 1024. The page file totals add swap to physical
  // memory: MemTotal plus SwapTotal, and MemAvailable plus SwapFree. The last two arguments give
  // total_virtual 1000 and avail_virtual 1000 − 400 = 600.
  ASSERT_TRUE(plat::sys::ParseMeminfo(meminfo, 1000, 400, &status));
  EXPECT_EQ(status.total_phys, 16318480ull * 1024);
  EXPECT_EQ(status.avail_phys, 8000000ull * 1024);
  EXPECT_EQ(status.total_page_file, (16318480ull + 2097148) * 1024);
  EXPECT_EQ(status.avail_page_file, (8000000ull + 2000000) * 1024);
  EXPECT_EQ(status.total_virtual, 1000u);
  EXPECT_EQ(status.avail_virtual, 600u);

  // Without MemAvailable (old kernels): free memory and the caches.
  ASSERT_TRUE(
      plat::sys::ParseMeminfo("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 20 kB\nCached: 30 kB\n", 10, 20, &status));
  // MemFree, Buffers and Cached add up to 100 + 20 + 30 = 150 kB.
  EXPECT_EQ(status.avail_phys, 150u * 1024);
  // With no swap lines, the page file total is physical memory alone, 1000 kB.
  EXPECT_EQ(status.total_page_file, 1000u * 1024);
  EXPECT_EQ(status.avail_virtual, 0u);  // more used than there is: none left, not a wrapped figure

  // 18014398509481984 is 2^54, and times 1024 it becomes 2^64, one past the largest 64-bit value.
  const char* kRefused[] = {
      "",
      "MemFree: 100 kB\n",                        // no total
      "MemTotal: lots kB\n",                      // not a number
      "MemTotal: 100 MB\n",                       // another unit
      "MemTotal: 99999999999999999999999 kB\n",   // past 64 bits
      "MemTotal: 18014398509481984 kB\n",         // fits, but not once made bytes
      "MemTotal: 100 kB\nMemAvailable: -5 kB\n",  // a malformed figure the status needs
  };
  for (const char* text : kRefused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(plat::sys::ParseMeminfo(text, 0, 0, &status));
  }
}

TEST(NameOsVersion, KnowsThreeWindowsByNameAndRefusesOtherPlatforms) {
  using plat::sys::OsSupport;
  // Each row gives platform id, major, minor, then the expected support, code and format.
  // Platforms 1 and 2 name certain versions, and 2 gives 5.0 and 5.1 the same code and format.
  // Other versions on those platforms pass with code 0 and a null format, and platforms 0 and 3
  // are unsupported.
  const struct {
    uint32_t platform, major, minor;
    OsSupport support;
    uint32_t code;
    const char* format;
  } kCases[] = {
      {1, 4, 10, OsSupport::kNamed, 1, "MicrosoftR Windows 98(TM) %s"},
      {1, 4, 90, OsSupport::kNamed, 2, "MicrosoftR Windows Millenium(TM) %s"},
      {1, 4, 0, OsSupport::kUnnamed, 0, nullptr},  // Windows 95 passes without a name
      {2, 5, 0, OsSupport::kNamed, 4, "MicrosoftR Windows 2000(TM) %s"},
      {2, 5, 1, OsSupport::kNamed, 4, "MicrosoftR Windows 2000(TM) %s"},
      {2, 4, 0, OsSupport::kUnnamed, 0, nullptr},
      {2, 10, 0, OsSupport::kUnnamed, 0, nullptr},
      {0, 3, 10, OsSupport::kUnsupported, 0, nullptr},
      {3, 5, 0, OsSupport::kUnsupported, 0, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.platform) + " " + std::to_string(c.major) + "." + std::to_string(c.minor));
    plat::sys::OsVersion version;
    version.platform_id = c.platform;
    version.major = c.major;
    version.minor = c.minor;
    const plat::sys::OsName name = plat::sys::NameOsVersion(version);
    EXPECT_EQ(name.support, c.support);
    EXPECT_EQ(name.code, c.code);
    EXPECT_STREQ(name.format, c.format);
  }
}

TEST(OsReleaseName, TakesThePrettyNameElseNameAndVersionWithoutQuotes) {
  // PRETTY_NAME wins, and an empty one falls through. Otherwise NAME and VERSION are joined by a
  // space. Single quotes, double quotes and backslash escapes are removed, and text with no name
  // key gives an empty string.
  const struct {
    const char* text;
    const char* name;
  } kCases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"# comment\nNAME=Fedora\nVERSION='39 (Workstation)'\n", "Fedora 39 (Workstation)"},
      {"NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\""},
      {"PRETTY_NAME=\"\"\nNAME=Alpine\n", "Alpine"},
      {"ID=arch\n\nbroken line\n", ""},
      {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(plat::sys::OsReleaseName(c.text), c.name);
  }
}

TEST(RealMachine, ReportsLinuxAsAnAcceptedSystemWithItsMemory) {
  plat::sys::Machine& machine = plat::sys::CurrentMachine();
  plat::sys::OsVersion version;
  ASSERT_TRUE(machine.GetOsVersion(&version));
  // The running system counts as accepted but gets no name.
  EXPECT_EQ(plat::sys::NameOsVersion(version).support, plat::sys::OsSupport::kUnnamed);
  EXPECT_EQ(version.service_pack.rfind("Linux ", 0), 0u) << version.service_pack;
  // The whole system's name ends with the kernel's.
  ASSERT_GE(version.system_name.size(), version.service_pack.size());
  EXPECT_EQ(version.system_name.substr(version.system_name.size() - version.service_pack.size()),
            version.service_pack);

  plat::sys::MemoryStatus memory;
  ASSERT_TRUE(machine.GetMemoryStatus(&memory));
  // Only bounds are checked here, more than 48 MiB of physical memory. The page file total is at
  // least physical memory because ParseMeminfo adds swap to it.
  EXPECT_GT(memory.total_phys, uint64_t{48} << 20);
  EXPECT_LE(memory.avail_phys, memory.total_phys);
  EXPECT_GE(memory.total_page_file, memory.total_phys);
  EXPECT_LE(memory.avail_virtual, memory.total_virtual);
}

TEST(RealMachine, AdaptersAreThereOffscreenAndTheMachineCanBeReplaced) {
  std::string error;
  std::unique_ptr<plat::gfx::Driver> driver = plat::gfx::CurrentMachine3D().Create3DDriver(&error);
  ASSERT_NE(driver, nullptr) << error;
  ASSERT_GE(driver->AdapterCount(), 1u);
  plat::gfx::AdapterIdentifier id;
  EXPECT_TRUE(driver->GetAdapterIdentifier(0, &id));
  EXPECT_FALSE(id.description.empty());
  EXPECT_TRUE(plat::gfx::CurrentMachine3D().Is3DLibraryInstalled());

  FakeMachine fake;
  {
    // For its scope the fake serves both sys::CurrentMachine and gfx::CurrentMachine3D, and on
    // exit both return to the real machine.
    testing_machine::ScopedMachine scoped(&fake);
    EXPECT_EQ(&plat::sys::CurrentMachine(), &fake);
    EXPECT_EQ(&plat::gfx::CurrentMachine3D(), &fake);
  }
  EXPECT_NE(&plat::sys::CurrentMachine(), &fake);
  EXPECT_NE(&plat::gfx::CurrentMachine3D(), &fake);
}

#if defined(__x86_64__) || defined(__i386__)
TEST(RealMachine, IdentifiesThisProcessorAndMeasuresAClock) {
  // No own rows are given, so only the shared names apply.
  const plat::sys::CpuNaming naming = {0xF, nullptr, 0, ""};
  CpuProbe probe;
  EXPECT_TRUE(probe.Identify(naming));
  // The vendor string is exactly twelve characters.
  EXPECT_EQ(std::strlen(probe.GetVendorString()), 12u);
  EXPECT_GT(probe.GetHighestFunction(), 0u);
  EXPECT_GT(probe.GetCPUMHZ(), 0u);
  EXPECT_GT(probe.GetPerformance(), 1.0f);
  EXPECT_TRUE(probe.GetCPUFeatures() & (1u << 4));  // every x86-64 processor has the counter
}
#endif

TEST(CpuProbe, RoundMHZSnapsToTheNearestStepTiesUpward) {
  const struct {
    uint32_t in, out;
  } kCases[] = {{498, 500}, {495, 500}, {451, 450},   {466, 466}, {866, 866}, {733, 733},   {745, 750},
                {698, 700}, {95, 100},  {1000, 1000}, {0, 0},     {9, 0},     {10, 20},     {41, 33},
                {42, 50},   {62, 60},   {63, 66},     {84, 80},   {85, 90},   {2399, 2400}, {0xFFFFFFFF, 0xFFFFFFFF}};
  for (const auto& c : kCases) {
    EXPECT_EQ(CpuProbe::RoundMHZ(c.in), c.out) << c.in;
  }
}

TEST(CpuProbe, LookupIntelNameTakesTheFirstMatchingRow) {
  // The fields after the family and model are a type and a name. A type of -1 matches any type, so
  // the type-1 row must come first to win for type 1.
  const plat::sys::CpuNameRow rows[] = {{5, 1, 1, "OverDrive"}, {5, 1, -1, "Plain"}};
  EXPECT_STREQ(plat::sys::LookupIntelName(rows, 2, 1, 5, 1), "OverDrive");
  EXPECT_STREQ(plat::sys::LookupIntelName(rows, 2, 0, 5, 1), "Plain");
  // An unmatched model of family 5 and family 4 give null, while families 15 and 3 get the
  // fallback name.
  EXPECT_EQ(plat::sys::LookupIntelName(rows, 2, 0, 5, 9), nullptr);
  EXPECT_EQ(plat::sys::LookupIntelName(rows, 2, 0, 4, 0), nullptr);
  EXPECT_STREQ(plat::sys::LookupIntelName(rows, 2, 0, 15, 1), "Unknown processor");
  EXPECT_STREQ(plat::sys::LookupIntelName(rows, 2, 0, 3, 1), "Unknown processor");
}

TEST(CpuProbe, AProgramsOwnRowsComeBeforeTheSharedIntelNames) {
  const plat::sys::CpuNameRow own[] = {{5, 3, 1, "Own OverDrive"}, {5, 1, -1, "Own Pentium"}};
  const plat::sys::CpuNaming naming = {0xF, own, 2, ""};
  EXPECT_STREQ(plat::sys::IntelNameOf(naming, 1, 5, 3), "Own OverDrive");
  // The first own row needs type 1, so type 0 skips it and falls through to the shared names.
  EXPECT_STREQ(plat::sys::IntelNameOf(naming, 0, 5, 3), "Pentium(R) processor");
  EXPECT_STREQ(plat::sys::IntelNameOf(naming, 1, 5, 1), "Own Pentium");
  EXPECT_EQ(plat::sys::IntelNameOf(naming, 0, 6, 9), nullptr);
  EXPECT_STREQ(plat::sys::IntelNameOf(naming, 0, 15, 1), "Unknown processor");
}

class StagedProbeTest : public ::testing::Test {
 protected:
  // The probe reads the fake, which counts its cpuid calls and waits and sets the clock it
  // reports.
  FakeMachine machine_;
  CpuProbe probe_{&machine_};
  const plat::sys::CpuNaming naming_ = {0xF, nullptr, 0, "(none)"};
};

TEST_F(StagedProbeTest, MeasuresTheClockOverHalfASecondOfTheMachinesClock) {
  // A staged 498 MHz rounds to 500, and seconds per clock come from the rounded figure: 1 / 500e6.
  machine_.mhz = 498;
  probe_.Clear();
  probe_.Identify(naming_);
  EXPECT_EQ(probe_.GetCPUMHZ(), 500u);
  EXPECT_EQ(machine_.waits, 500);
  EXPECT_FLOAT_EQ(probe_.GetSecondsPerClock(), 1.0f / 500e6f);
  EXPECT_FLOAT_EQ(probe_.GetPerformance(), 3579545.0f);
}

TEST_F(StagedProbeTest, CounterWrapAroundStillMeasures) {
  // The measured speed still matches the staged 1200 MHz.
  machine_.cycles = 0xFFFFFFFFull - 1000;  // the low 32 bits wrap during the wait
  machine_.mhz = 1200;
  probe_.Identify(naming_);
  EXPECT_EQ(probe_.GetCPUMHZ(), 1200u);
}

TEST_F(StagedProbeTest, IdentifiesOncePerClear) {
  probe_.Identify(naming_);
  const int calls = machine_.cpuid_calls;
  const int waits = machine_.waits;
  // Identify answers true a second time without new cpuid calls or waits. Clear resets the speed
  // to 0 and seconds per clock to 1 until the next Identify measures again.
  EXPECT_TRUE(probe_.Identify(naming_));
  EXPECT_EQ(machine_.cpuid_calls, calls);
  EXPECT_EQ(machine_.waits, waits);
  probe_.Clear();
  EXPECT_FALSE(probe_.IsIdentified());
  EXPECT_EQ(probe_.GetCPUMHZ(), 0u);
  EXPECT_FLOAT_EQ(probe_.GetSecondsPerClock(), 1.0f);
  probe_.Identify(naming_);
  EXPECT_GT(machine_.waits, waits);
}

TEST_F(StagedProbeTest, WithoutTheInstructionEverythingIsZero) {
  // With no instruction and zero speed and counter frequency, the strings are empty, the figures
  // 0, and performance and seconds per clock 1.
  machine_.has_cpuid = false;
  machine_.mhz = 0;
  machine_.performance_frequency = 0;
  probe_.Identify(naming_);
  EXPECT_STREQ(probe_.GetVendorString(), "");
  EXPECT_STREQ(probe_.GetCPUName(), "");
  EXPECT_EQ(probe_.GetCPUFeatures(), 0u);
  EXPECT_EQ(probe_.GetHighestFunction(), 0u);
  EXPECT_EQ(probe_.GetFamily(), 0u);
  EXPECT_EQ(probe_.GetCPUMHZ(), 0u);
  EXPECT_FLOAT_EQ(probe_.GetPerformance(), 1.0f);
  EXPECT_FLOAT_EQ(probe_.GetSecondsPerClock(), 1.0f);  // not infinite

  char buffer[16];
  // The buffer is filled with 'x' so any byte written shows. GetCPUIDString returns 0, and
  // GetCPUIDStringAMD leaves all sixteen bytes as they were.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(probe_.GetCPUIDString(0, buffer), 0u);
  probe_.GetCPUIDStringAMD(0x80000002, buffer);
  EXPECT_EQ(std::string(buffer, 16), std::string(16, 'x'));
}

TEST_F(StagedProbeTest, AmdBrandTextOfFullLengthStaysTerminated) {
  // The 48-character brand fills the whole brand text, yet the name reads back as exactly those 48
  // characters, so a terminator follows it.
  const std::string brand(48, 'B');
  machine_.StageAmd(Signature(0, 15, 4, 1), 0x1, 0xC0000000, brand);
  probe_.Identify(naming_);
  EXPECT_EQ(std::string(probe_.GetCPUName()), brand);
  // The staged feature word comes back unchanged as the processor's features.
  EXPECT_EQ(probe_.GetCPUFeatures(), 0xC0000000u);
}

TEST_F(StagedProbeTest, OverheadIsTheSmallestDifferenceOfTwoReadings) {
  EXPECT_EQ(probe_.GetRDTSCOverHead(), 0u);  // the staged counter stands still between waits
}

}  // namespace
