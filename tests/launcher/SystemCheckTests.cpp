// The system check: staged machines and limits to the six results, the
// report key and text, and the values the dialog shows.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "LauncherFiles.h"
#include "LauncherTestSupport.h"
#include "SystemCheck.h"
#include "platform/gfx/caps.h"
#include "platform/sys/machine.h"
#include "platform/sys/text.h"

namespace launcher {
namespace {

using launcher_testing::LimitsFile;
using testing_machine::FakeMachine;
using testing_machine::Signature;
using Results = std::array<uint8_t, kCheckCount>;

// One staged machine: its limits text, its changes from the default fake, the six results expected
// in check order, and the report key that must win.
struct Case {
  const char* name;
  std::string limits;  // empty: no limits file
  std::function<void(FakeMachine&)> stage;
  // Indexed by Check: 0 to 4 are checks that can fail, 5 collects advice bits (1 memory, 4 clock,
  // 8 driver version) that add up, as 733 MHz with 200 MB gives 1 + 4 = 5.
  Results results;
  const char* key;
};

// The staged machine by default: 866 MHz, 512 MB, Windows 2000, product 4
// version 12 with the capability.
const std::string kLimits = LimitsFile(500, 800, 128, 256);

// kLimits reads as LowerCPU 500, UpperCPU 800, LowerMem 128, UpperMem 256, so 733 MHz only draws
// advice while 400 MHz also fails. The key is "MSG" plus the first nonzero check and its value;
// with only advice set the lowest bit wins, so 5 gives MSG51. A limit of 0 sets no bound, as the
// 255 MB case against LowerMem 256 alone shows. 16384 MB is 2^34 bytes, which would be 0 in 32
// bits, so that case passes only if memory is compared at full width.
const Case kCases[] = {
    {"empty limits file, working driver", "[Limit]\r\n", nullptr, {0, 0, 0, 0, 0, 0}, "MSG00"},
    {"no limits file", "", [](FakeMachine& m) { m.mhz = 90; m.SetMemoryMegabytes(8); }, {0, 0, 0, 0, 0, 0}, "MSG00"},
    {"within every limit", kLimits, nullptr, {0, 0, 0, 0, 0, 0}, "MSG00"},
    {"255 MB against LowerMem 256", LimitsFile(0, 0, 256, 0), [](FakeMachine& m) { m.SetMemoryMegabytes(255); },
     {0, 1, 0, 0, 0, 0}, "MSG11"},
    {"256 MB meets LowerMem 256", LimitsFile(0, 0, 256, 0), [](FakeMachine& m) { m.SetMemoryMegabytes(256); },
     {0, 0, 0, 0, 0, 0}, "MSG00"},
    {"255 MB between LowerMem 128 and UpperMem 256", LimitsFile(0, 0, 128, 256),
     [](FakeMachine& m) { m.SetMemoryMegabytes(255); }, {0, 0, 0, 0, 0, 1}, "MSG51"},
    {"clock below UpperCPU only", kLimits, [](FakeMachine& m) { m.mhz = 733; }, {0, 0, 0, 0, 0, 4}, "MSG54"},
    {"memory and clock advice: memory wins", kLimits,
     [](FakeMachine& m) { m.mhz = 733; m.SetMemoryMegabytes(200); }, {0, 0, 0, 0, 0, 5}, "MSG51"},
    {"clock below LowerCPU", kLimits, [](FakeMachine& m) { m.mhz = 400; }, {0, 0, 1, 0, 0, 4}, "MSG21"},
    {"product 4 version 10", kLimits, [](FakeMachine& m) { m.SetDriverVersion(4, 10); }, {0, 0, 0, 0, 2, 0},
     "MSG42"},
    {"product 4 version 11", kLimits, [](FakeMachine& m) { m.SetDriverVersion(4, 11); }, {0, 0, 0, 0, 0, 8},
     "MSG58"},
    {"product 5 version 10", kLimits, [](FakeMachine& m) { m.SetDriverVersion(5, 10); }, {0, 0, 0, 0, 0, 0},
     "MSG00"},
    {"no scan-line capability", kLimits,
     [](FakeMachine& m) { m.adapters[0].caps.caps = 0; m.SetDriverVersion(4, 10); }, {0, 0, 0, 0, 2, 0}, "MSG42"},
    {"no adapter at all", kLimits, [](FakeMachine& m) { m.adapters.clear(); }, {0, 0, 0, 0, 2, 0}, "MSG42"},
    {"no 3D library", kLimits, [](FakeMachine& m) { m.library_installed = false; }, {0, 0, 0, 1, 0, 0}, "MSG31"},
    {"no 3D object", kLimits, [](FakeMachine& m) { m.driver_works = false; }, {0, 0, 0, 2, 0, 0}, "MSG32"},
    {"unsupported platform", kLimits, [](FakeMachine& m) { m.os.platform_id = 0; }, {1, 0, 0, 0, 0, 0}, "MSG01"},
    {"Windows 95 passes", kLimits, [](FakeMachine& m) { m.os = {1, 4, 0, 950, "", ""}; }, {0, 0, 0, 0, 0, 0}, "MSG00"},
    {"Linux passes", kLimits, [](FakeMachine& m) { m.os = {2, 10, 0, 0, "Linux 6.8.0", "Linux 6.8.0"}; }, {0, 0, 0, 0, 0, 0},
     "MSG00"},
    {"unreadable version record passes", kLimits, [](FakeMachine& m) { m.os_readable = false; },
     {0, 0, 0, 0, 0, 0}, "MSG00"},
    {"every check fails: the system wins", kLimits,
     [](FakeMachine& m) {
       // With the 3D object failing, video is not checked and stays 0, so the expected video
       // result is 0 even in this all-fail case.
       m.os.platform_id = 3;
       m.SetMemoryMegabytes(64);
       m.mhz = 300;
       m.driver_works = false;
     },
     {1, 1, 1, 2, 0, 5}, "MSG01"},
    {"memory before the processor", kLimits, [](FakeMachine& m) { m.SetMemoryMegabytes(64); m.mhz = 300; },
     {0, 1, 1, 0, 0, 5}, "MSG11"},
    {"the processor before 3D", kLimits, [](FakeMachine& m) { m.library_installed = false; m.mhz = 300; },
     {0, 0, 1, 1, 0, 4}, "MSG21"},
    {"a failed check before advice", kLimits, [](FakeMachine& m) { m.SetDriverVersion(4, 9); m.mhz = 700; },
     {0, 0, 0, 0, 2, 4}, "MSG42"},
    {"16 GB meets 8 GB at full width", LimitsFile(0, 0, 8192, 16384),
     [](FakeMachine& m) { m.SetMemoryMegabytes(16384); }, {0, 0, 0, 0, 0, 0}, "MSG00"},
    {"unreadable memory refuses nothing", kLimits, [](FakeMachine& m) { m.memory_readable = false; },
     {0, 0, 0, 0, 0, 0}, "MSG00"},
    {"negative limit is out of reach", LimitsFile(-1, 0, 0, 0), nullptr, {0, 0, 1, 0, 0, 0}, "MSG21"},
};

// The base fixture supplies machine_, WriteFile and the file helpers that every test here uses.
class SystemCheckTest : public launcher_testing::LauncherTest {};

// Every case rewrites stevik0.ini with its limits followed by texts of the form "text of KEY", so
// the report field proves which key was looked up.
TEST_F(SystemCheckTest, ResultsAndReportKeyForEachStagedMachine) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Resetting first keeps one case's staging from leaking into the next.
    machine_ = FakeMachine();
    if (c.stage) c.stage(machine_);
    // The language-0 texts share the file with the limits.
    WriteFile("stevik0.ini", c.limits + launcher_testing::TextsFile());

    // The same fake serves as both constructor arguments.
    SystemCheck check(&machine_, &machine_);
    LauncherFields fields;
    // RunChecks returns true even when checks fail; failure shows only in the results.
    EXPECT_TRUE(check.RunChecks(fields));
    Results results;
    for (int i = 0; i < kCheckCount; ++i) results[i] = check.Result(static_cast<Check>(i));
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(check.ReportKey(), c.key);
    EXPECT_EQ(fields.report, std::string("text of ") + c.key);
    // Advice in index 5 never counts as a failure, so "clock below UpperCPU only" reports false.
    EXPECT_EQ(check.AnyCheckFailed(), results[0] || results[1] || results[2] || results[3] || results[4]);
  }
}

// The file holds limits but no texts, so every measured field fills in while the report stays
// empty.
TEST_F(SystemCheckTest, FieldsShowWhatWasMeasured) {
  WriteFile("stevik0.ini", kLimits);
  machine_.os.service_pack = "Service Pack 4";
  SystemCheck check(&machine_, &machine_);
  LauncherFields fields;
  check.RunChecks(fields);

  EXPECT_EQ(fields.os, "MicrosoftR Windows 2000(TM) Service Pack 4");
  EXPECT_EQ(check.GetOsCode(), 4u);
  // The staged machine reports half its physical memory as available: 512 MB total, 256 MB free.
  EXPECT_EQ(fields.total_phys, 512u << 20);
  EXPECT_EQ(fields.avail_phys, 256u << 20);
  EXPECT_EQ(fields.total_virtual, 2047u << 20);
  EXPECT_EQ(fields.avail_virtual, 2000u << 20);
  EXPECT_EQ(fields.vendor, "GenuineIntel");
  EXPECT_EQ(fields.cpu_name, "Pentium(R) III processor");
  EXPECT_EQ(fields.mhz, 866);
  EXPECT_EQ(fields.d3d_library, "Installed");
  EXPECT_EQ(fields.d3d_object, "Supported");
  EXPECT_EQ(fields.adapter, "Staged 3D Accelerator");
  EXPECT_EQ(fields.driver, "staged.drv");
  EXPECT_EQ(fields.accelerator, "Supported");
  EXPECT_EQ(fields.report, "");  // no texts in the file
}

// Each case pairs a staging with its own checks of the fields, for machines that fail or show
// unusual values.
TEST_F(SystemCheckTest, FieldsOfAMachineThatFails) {
  const struct {
    const char* name;
    std::function<void(FakeMachine&)> stage;
    std::function<void(const LauncherFields&)> expect;
  } kFieldCases[] = {
      {"unsupported system",
       [](FakeMachine& m) { m.os.platform_id = 0; },
       [](const LauncherFields& f) { EXPECT_EQ(f.os, "Unsurpported Os Version."); }},
      {"Windows 98 with its service-pack text",
       [](FakeMachine& m) { m.os = {1, 4, 10, 2222, " A ", ""}; },
       [](const LauncherFields& f) { EXPECT_EQ(f.os, "MicrosoftR Windows 98(TM)  A "); }},
      {"Linux under its own name",
       [](FakeMachine& m) { m.os = {2, 10, 0, 0, "Linux 6.8.0", "Debian GNU/Linux 12 (bookworm), Linux 6.8.0"}; },
       [](const LauncherFields& f) { EXPECT_EQ(f.os, "Debian GNU/Linux 12 (bookworm), Linux 6.8.0"); }},
      {"a long name cut to the field between characters",
       [](FakeMachine& m) {
         m.os = {2, 10, 0, 0, "Linux 6.8.0", "x"};
         // 1 byte of "x" plus 200 letters of 2 bytes each make 401 converted bytes; 255 = 1 + 127
         // * 2 ends exactly between two letters.
         for (int i = 0; i < 200; ++i) m.os.system_name += "\xED\x95\x9C";  // a Korean letter, 2 bytes in code page 949
       },
       [](const LauncherFields& f) {
         EXPECT_EQ(f.os.size(), 255u);
         // The name is converted before the cut, so the bytes in the field differ from the staged
         // ones.
         EXPECT_EQ(f.os.substr(0, 3), "x\xC7\xD1");
       }},
      {"no library",
       [](FakeMachine& m) { m.library_installed = false; },
       [](const LauncherFields& f) {
         // Without the library the object and adapter probes are never run and their fields stay
         // empty.
         EXPECT_EQ(f.d3d_library, "Not installed");
         EXPECT_EQ(f.d3d_object, "");
         EXPECT_EQ(f.adapter, "");
       }},
      {"no 3D object",
       [](FakeMachine& m) { m.driver_works = false; },
       [](const LauncherFields& f) {
         // The library is found but the object cannot be made, so the accelerator field is left
         // empty.
         EXPECT_EQ(f.d3d_library, "Installed");
         EXPECT_EQ(f.d3d_object, "Not supported");
         EXPECT_EQ(f.accelerator, "");
       }},
      {"no capability",
       [](FakeMachine& m) { m.adapters[0].caps.caps = 0; },
       [](const LauncherFields& f) {
         // The adapter is still named; only the capability test fails.
         EXPECT_EQ(f.adapter, "Staged 3D Accelerator");
         EXPECT_EQ(f.accelerator, "Not supported");
       }},
      {"more than 4 GB shows the largest 32-bit figure, not a wrapped one",
       [](FakeMachine& m) { m.SetMemoryMegabytes(4096 + 512); },
       [](const LauncherFields& f) {
         // 4608 MB does not fit in 32 bits, so the total is clamped to the largest value instead
         // of wrapping, while half of it, 2304 MB, still fits.
         EXPECT_EQ(f.total_phys, 0xFFFFFFFFu);
         EXPECT_EQ(f.avail_phys, 2304u << 20);
       }},
  };
  // All cases share the default limits, so the file is written once before the loop.
  WriteFile("stevik0.ini", kLimits);
  for (const auto& c : kFieldCases) {
    SCOPED_TRACE(c.name);
    machine_ = FakeMachine();
    c.stage(machine_);
    SystemCheck check(&machine_, &machine_);
    LauncherFields fields;
    check.RunChecks(fields);
    c.expect(fields);
  }
}

// Signature's arguments read as type, family, model and stepping here, as the case names show.
TEST_F(SystemCheckTest, ProcessorNamesOfTheLaunchersTable) {
  const struct {
    const char* name;
    std::function<void(FakeMachine&)> stage;
    const char* cpu_name;
    uint32_t stepping;
    uint32_t features;
  } kCpuCases[] = {
      {"Intel without a name: one blank", [](FakeMachine& m) { m.StageIntel(Signature(0, 6, 9, 2), 0x11); }, " ",
       2, 0x11},
      {"stepping keeps three bits", [](FakeMachine& m) { m.StageIntel(Signature(0, 6, 8, 0xF), 0); },
       "Pentium(R) III processor", 7, 0},
      {"family 5 model 3 OverDrive", [](FakeMachine& m) { m.StageIntel(Signature(1, 5, 3, 0), 0); },
       "Pentium(R) OverDrive(R) processor", 0, 0},
      {"family 6 model 3 of type 0", [](FakeMachine& m) { m.StageIntel(Signature(0, 6, 3, 0), 0); },
       "Pentium(R) II processor", 0, 0},
      {"family 6 model 3 of type 1", [](FakeMachine& m) { m.StageIntel(Signature(1, 6, 3, 0), 0); },
       "Pentium(R) II OverDrive(R) processor", 0, 0},
      {"family 15", [](FakeMachine& m) { m.StageIntel(Signature(0, 15, 2, 9), 0); }, "Unknown processor", 1, 0},
      {"AMD with a brand text",
       [](FakeMachine& m) { m.StageAmd(Signature(0, 6, 4, 2), 0x1, 0x80000000, "AMD Athlon(tm) Processor"); },
       "AMD Athlon(tm) Processor", 2, 0x80000000},
      {"AMD without extended functions", [](FakeMachine& m) { m.StageAmd(Signature(0, 5, 8, 12), 0x33, 0, ""); },
       "", 4, 0x33},
      {"another vendor", [](FakeMachine& m) { m.cpuid = {{0, testing_machine::VendorFunction(1, "CyrixInstead")}}; },
       "", 0, 0},
  };
  for (const auto& c : kCpuCases) {
    SCOPED_TRACE(c.name);
    machine_ = FakeMachine();
    c.stage(machine_);
    SystemCheck check(&machine_, &machine_);
    LauncherFields fields;
    check.RunChecks(fields);
    EXPECT_EQ(fields.cpu_name, c.cpu_name);
    // Only the low three bits of the stepping are kept: 0xF gives 7, 9 gives 1, 12 gives 4.
    EXPECT_EQ(check.Cpu().GetStepping(), c.stepping);
    // For AMD with extended functions the extended feature value (0x80000000) replaces the
    // standard one (0x1); without them the standard value is kept.
    EXPECT_EQ(check.Cpu().GetCPUFeatures(), c.features);
  }
}

// Lang=1 in UserOption.ini selects stevik1.ini for the texts, while the limits are still read from
// stevik0.ini.
TEST_F(SystemCheckTest, ReportComesFromTheTextsFileOfTheLanguage) {
  WriteFile("stevik0.ini", kLimits + launcher_testing::TextsFile("zero: "));
  WriteFile("stevik1.ini", launcher_testing::TextsFile("one: "));
  WriteFile("UserOption.ini", "[Option]\r\nLang=1\r\n");
  SystemCheck check(&machine_, &machine_);
  LauncherFields fields;
  check.RunChecks(fields);
  EXPECT_EQ(fields.report, "one: MSG00");
}

// ReadText keeps at most 254 bytes. 253 single bytes plus a two-byte character would need 255, so
// the whole character is dropped and 253 bytes remain.
TEST_F(SystemCheckTest, TextsAreCutTo254BytesWithoutSplittingACharacter) {
  const std::string ascii(300, 'a');
  // 253 single bytes and then a double-byte character: it would end at byte 255.
  const std::string korean = std::string(253, 'b') + "\xB0\xA1" + "tail";
  WriteFile("stevik0.ini", "[System]\r\nMSG00=" + ascii + "\r\nMSG01=" + korean + "\r\n");
  EXPECT_EQ(ReadText("./stevik0.ini", "MSG00"), std::string(254, 'a'));
  EXPECT_EQ(ReadText("./stevik0.ini", "MSG01"), std::string(253, 'b'));
  // An absent key and an absent file both give an empty text instead of an error.
  EXPECT_EQ(ReadText("./stevik0.ini", "MSG99"), "");
  EXPECT_EQ(ReadText("./missing.ini", "MSG00"), "");
}

// The shipped demo file must hold a text for each key listed, and a 1800 MHz machine with 4096 MB
// must pass its limits with no advice.
TEST_F(SystemCheckTest, DemoDataHasATextForEveryKeyAndLimitsThatATodaysMachineMeets) {
  WriteFile("stevik0.ini", ReadFileText(DEMO_LIMITS_AND_TEXTS));
  for (const char* key : {"MSG00", "MSG01", "MSG11", "MSG21", "MSG31", "MSG32", "MSG42", "MSG51", "MSG52", "MSG54",
                          "MSG58", "MSG90", "MSG91", "MSG92"}) {
    EXPECT_FALSE(ReadText("./stevik0.ini", key).empty()) << key;
  }
  machine_.mhz = 1800;
  machine_.SetMemoryMegabytes(4096);
  SystemCheck check(&machine_, &machine_);
  LauncherFields fields;
  check.RunChecks(fields);
  EXPECT_EQ(check.ReportKey(), "MSG00");
  EXPECT_EQ(fields.report, ReadText("./stevik0.ini", "MSG00"));
  EXPECT_GT(ReadLimit("LowerCPU"), 0u);
  EXPECT_GT(ReadLimit("UpperMem"), ReadLimit("LowerMem"));
}

}  // namespace
}  // namespace launcher

namespace launcher {
namespace {

TEST_F(SystemCheckTest, OnThisMachineTheSystemNamesItselfAndTheAdapterSaysWhatItIs) {
  // Constructed without arguments, SystemCheck probes the real machine and its graphics layer
  // instead of the fake.
  SystemCheck check;  // the real machine and its 3D layer
  LauncherFields fields;
  check.RunChecks(fields);
  plat::sys::OsVersion version;
  ASSERT_TRUE(plat::sys::CurrentMachine().GetOsVersion(&version));
  // The OS field is the system's own name converted to code page 949 and cut to 255 bytes.
  EXPECT_EQ(fields.os, plat::sys::Utf8ToCp949(version.system_name).substr(0, 255));
  EXPECT_NE(fields.os.find(version.service_pack), std::string::npos) << fields.os;
  EXPECT_EQ(check.Result(kCheckOs), 0);
  // A rasteriser on the processor is no accelerator, and the check says so.
  ASSERT_EQ(fields.d3d_object, "Supported");
  // The adapter name is converted back to UTF-8 before asking whether it is a software renderer.
  const bool software = plat::gfx::IsSoftwareRenderer(plat::sys::Cp949ToUtf8(fields.adapter));
  EXPECT_EQ(fields.accelerator, software ? "Not supported" : "Supported") << fields.adapter;
  // A software renderer fails the video check with 2, the same value as an unsupported driver.
  EXPECT_EQ(check.Result(kCheckVideo), software ? 2 : 0);
}

// An NT version that is not given a name leaves the OS field empty, yet the OS check still passes.
TEST_F(SystemCheckTest, AWindowsVersionWithoutANameStillShowsNoText) {
  machine_.os = {plat::sys::kPlatformNt, 6, 1, 7601, "Service Pack 1", ""};
  SystemCheck check(&machine_, &machine_);
  LauncherFields fields;
  check.RunChecks(fields);
  EXPECT_EQ(fields.os, "");
  EXPECT_EQ(check.Result(kCheckOs), 0);
}

}  // namespace
}  // namespace launcher
