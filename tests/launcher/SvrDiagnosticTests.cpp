// The diagnostics server on staged machines: processor identification with
// the engine's names, the feature bits, and the reports it writes into the
// engine log, with the fatal reports that end the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeMachine.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "SvrDiagnostic.h"
#include "platform/sys/message_box.h"

namespace {

using testing_machine::FakeMachine;
using testing_machine::Signature;

// Opens the server's own operations to the tests.
class DiagnosticUnderTest : public SvrDiagnostic {
 public:
  using SvrDiagnostic::GetCPUFeatures;
  using SvrDiagnostic::GetCPUMHZ;
  using SvrDiagnostic::GetCPUName;
  using SvrDiagnostic::GetDXVersion;
  using SvrDiagnostic::GetFamily;
  using SvrDiagnostic::GetHighestFunction;
  using SvrDiagnostic::GetInfo3D;
  using SvrDiagnostic::GetInfoMem;
  using SvrDiagnostic::GetInfoWin;
  using SvrDiagnostic::GetIntelCacheDescription;
  using SvrDiagnostic::GetIntelProcName;
  using SvrDiagnostic::GetModel;
  using SvrDiagnostic::GetPerformance;
  using SvrDiagnostic::GetSecondsPerClock;
  using SvrDiagnostic::GetStepping;
  using SvrDiagnostic::GetType;
  using SvrDiagnostic::GetVendorString;
  using SvrDiagnostic::RoundMHZ;
};

// The fixture installs the staged machine for both the system and the 3D queries. It records boxes
// as "caption: text" and always answers OK, starts the kernel and creates the server.
class SvrDiagnosticTest : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    plat::sys::SetMachine(&machine_);
    plat::gfx::SetMachine3D(&machine_);
    plat::sys::SetMessageBoxHook([this](const plat::sys::MessageBoxRequest& request) {
      boxes_.push_back(request.caption + ": " + request.text);
      return plat::sys::MessageBoxResult::kOk;
    });
    // The kernel is started before the server's Create, which the test then relies on for its
    // lines and registration.
    ASSERT_TRUE(Kernel::Init(nullptr));
    server_.Create(nullptr);
    // Remembers how many log lines came before the test, so NewLines returns only the test's own.
    log_start_ = LogTexts(PathOf("Varnoth.log")).size();
  }
  void TearDown() override {
    plat::sys::SetMachine(nullptr);
    plat::gfx::SetMachine3D(nullptr);
    // DrainQuit clears any quit request a fatal report left before the next test starts.
    DrainQuit();
    KernelTestDir::TearDown();
  }
  // Log lines written since the test's start.
  std::vector<std::string> NewLines() const {
    const std::vector<std::string> lines = LogTexts(PathOf("Varnoth.log"));
    // std::min keeps the start inside the log if the log now holds fewer lines than at SetUp.
    return std::vector<std::string>(lines.begin() + std::min(log_start_, lines.size()), lines.end());
  }

  FakeMachine machine_;
  DiagnosticUnderTest server_;
  std::vector<std::string> boxes_;
  size_t log_start_ = 0;
};

// Destroy and Create each write one line, in call order. The server is found in the kernel under
// id 3.
TEST_F(SvrDiagnosticTest, CreateAndDestroyWriteTheirLines) {
  SvrDiagnostic::GetInst()->Destroy();
  SvrDiagnostic::GetInst()->Create(nullptr);
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"[SvrDiagnostic] destroyed.", "[SvrDiagnostic] created."}));
  EXPECT_EQ(Kernel::FindSvr(3u), SvrDiagnostic::GetInst());
  EXPECT_EQ(SvrDiagnostic::GetInst()->GetName(), "SvrDiagnostic");
}

// Before GetInfo, MHz is 0 and performance and seconds per clock are 1. One GetInfo makes the
// machine count 500 waits and gives 866 MHz, so seconds per clock is 1 / 866e6. A second GetInfo
// adds no waits. After Create, the next GetInfo measures again, bringing the count to 1000.
TEST_F(SvrDiagnosticTest, GetInfoIdentifiesAndMeasuresOncePerCreate) {
  EXPECT_EQ(server_.GetCPUMHZ(), 0u);
  EXPECT_FLOAT_EQ(server_.GetPerformance(), 1.0f);
  EXPECT_FLOAT_EQ(server_.GetSecondsPerClock(), 1.0f);

  EXPECT_TRUE(server_.GetInfo());
  EXPECT_EQ(machine_.waits, 500);
  EXPECT_STREQ(server_.GetVendorString(), "GenuineIntel");
  EXPECT_STREQ(server_.GetCPUName(), "Pentium(R) III processor");
  EXPECT_EQ(server_.GetHighestFunction(), 2u);
  EXPECT_EQ(server_.GetCPUMHZ(), 866u);
  EXPECT_EQ(server_.GetFamily(), 6u);
  EXPECT_EQ(server_.GetModel(), 8u);
  EXPECT_EQ(server_.GetStepping(), 3u);
  EXPECT_FLOAT_EQ(server_.GetPerformance(), 3579545.0f);
  EXPECT_FLOAT_EQ(server_.GetSecondsPerClock(), 1.0f / 866e6f);

  EXPECT_TRUE(server_.GetInfo());  // no second measurement
  EXPECT_EQ(machine_.waits, 500);

  server_.Create(nullptr);  // clears the facts but the vendor and name
  EXPECT_EQ(server_.GetCPUMHZ(), 0u);
  EXPECT_EQ(server_.GetFamily(), 0u);
  EXPECT_STREQ(server_.GetVendorString(), "GenuineIntel");
  EXPECT_TRUE(server_.GetInfo());
  EXPECT_EQ(machine_.waits, 1000);
}

// Each feature test is paired with the bit it must read. Bit 10, bits 18 to 22 and bits 27 to 29
// are not in the table and so are never staged.
TEST_F(SvrDiagnosticTest, EachFeatureTestReadsItsOwnBit) {
  using Test = bool (SvrDiagnostic::*)() const;
  const struct {
    const char* name;
    Test test;
    unsigned bit;
  } kFeatures[] = {
      {"FPU", &SvrDiagnostic::CPU_Has_FPU, 0},
      {"VME", &SvrDiagnostic::CPU_Has_VME, 1},
      {"DE", &SvrDiagnostic::CPU_Has_DE, 2},
      {"PSE", &SvrDiagnostic::CPU_Has_PSE, 3},
      {"TSC", &SvrDiagnostic::CPU_Has_TSC, 4},
      {"MSR", &SvrDiagnostic::CPU_Has_MSR, 5},
      {"PAE", &SvrDiagnostic::CPU_Has_PAE, 6},
      {"MCE", &SvrDiagnostic::CPU_Has_MCE, 7},
      {"CX8", &SvrDiagnostic::CPU_Has_CX8, 8},
      {"APIC", &SvrDiagnostic::CPU_Has_APIC, 9},
      {"SEP", &SvrDiagnostic::CPU_Has_SEP, 11},
      {"MTRR", &SvrDiagnostic::CPU_Has_MTRR, 12},
      {"PGE", &SvrDiagnostic::CPU_Has_PGE, 13},
      {"MCA", &SvrDiagnostic::CPU_Has_MCA, 14},
      {"CMOV", &SvrDiagnostic::CPU_Has_CMOV, 15},
      {"PAT", &SvrDiagnostic::CPU_Has_PAT, 16},
      {"PSE36", &SvrDiagnostic::CPU_Has_PSE36, 17},
      {"MMX", &SvrDiagnostic::CPU_Has_MMX, 23},
      {"FXSR", &SvrDiagnostic::CPU_Has_FXSR, 24},
      {"SSE", &SvrDiagnostic::CPU_Has_SSE, 25},
      {"SSE2", &SvrDiagnostic::CPU_Has_SSE2, 26},
      {"AMIE", &SvrDiagnostic::CPU_Has_AMIE, 30},
      {"AMD3DNOW", &SvrDiagnostic::CPU_Has_AMD3DNOW, 31},
  };
  // For each entry, only that bit is staged on family 6 model 8. Create clears the earlier facts
  // before GetInfo, and every test must then be true only for its own bit.
  for (const auto& staged : kFeatures) {
    SCOPED_TRACE(staged.name);
    machine_.StageIntel(Signature(0, 6, 8, 0), 1u << staged.bit);
    server_.Create(nullptr);
    server_.GetInfo();
    for (const auto& asked : kFeatures) {
      // Calls each test through its member pointer on the fixture's server.
      EXPECT_EQ((server_.*asked.test)(), asked.bit == staged.bit) << asked.name;
    }
  }
}

// The cases are checked through GetIntelProcName with the last argument 0. Type 1 gives OverDrive
// names for family 4 model 8 and family 5 model 2, but a plain Pentium name for family 5 model 3.
// Family 6 model 3 is OverDrive for type 0 as well. Family 6 model 9 has no name, and family 15 is
// "Unknown processor".
TEST_F(SvrDiagnosticTest, ProcessorNamesOfTheEnginesTable) {
  const struct {
    const char* name;
    uint32_t type, family, model;
    const char* expected;  // null: no name
  } kNames[] = {
      {"486 SL", 0, 4, 4, "486(TM) SL processor"},
      {"DX4 OverDrive", 1, 4, 8, "DX4(TM) OverDrive(R) processor"},
      {"DX4", 0, 4, 8, "DX4(TM) processor"},
      {"Pentium OverDrive", 1, 5, 2, "Pentium(R) OverDrive(R) processor"},
      {"model 3 of type 1 is plain", 1, 5, 3, "Pentium(R) processor"},
      {"II OverDrive of any type", 0, 6, 3, "Pentium(R) II OverDrive(R) processor"},
      {"III Xeon", 0, 6, 10, "Pentium(R) III Xeon processor"},
      {"family 6 model 9", 0, 6, 9, nullptr},
      {"family 15", 0, 15, 0, "Unknown processor"},
  };
  for (const auto& c : kNames) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(DiagnosticUnderTest::GetIntelProcName(c.type, c.family, c.model, 0), c.expected);
  }

  // For model 9 the stored name is an empty string, not null. A stepping of 0xF comes back as 15.
  machine_.StageIntel(Signature(0, 6, 9, 0xF), 0);
  server_.GetInfo();
  EXPECT_STREQ(server_.GetCPUName(), "");  // the engine leaves it empty
  EXPECT_EQ(server_.GetStepping(), 15u);   // all four bits

  // Create comes first so GetInfo identifies the newly staged family 15 processor instead of
  // keeping the last facts.
  server_.Create(nullptr);
  machine_.StageIntel(Signature(0, 15, 2, 7), 0);
  server_.GetInfo();
  EXPECT_STREQ(server_.GetCPUName(), "Unknown processor");
}

TEST_F(SvrDiagnosticTest, AmdFeaturesAndBrand) {
  // With the extended functions staged, the name is the staged brand string and the 3DNow test is
  // true.
  machine_.StageAmd(Signature(0, 6, 2, 1), 0x0183F9FF, 0xC1C3F9FF, "AMD Athlon(tm) Processor");
  server_.GetInfo();
  EXPECT_STREQ(server_.GetCPUName(), "AMD Athlon(tm) Processor");
  EXPECT_TRUE(server_.CPU_Has_AMD3DNOW());
  EXPECT_EQ(server_.GetModel(), 2u);

  // Without the extended functions: the standard features and an empty name.
  DiagnosticUnderTest fresh;
  fresh.Create(nullptr);
  machine_.StageAmd(Signature(0, 5, 8, 12), 0x00800000, 0, "");
  fresh.GetInfo();
  EXPECT_STREQ(fresh.GetCPUName(), "");
  EXPECT_EQ(fresh.GetCPUFeatures(), 0x00800000u);
  EXPECT_TRUE(fresh.CPU_Has_MMX());
  EXPECT_EQ(fresh.GetStepping(), 12u);
}

// Without the processor's identification instruction, the vendor, features and feature tests all
// come out empty, zero or false.
TEST_F(SvrDiagnosticTest, ProcessorWithoutTheInstructionGivesZeros) {
  machine_.has_cpuid = false;
  server_.GetInfo();
  EXPECT_STREQ(server_.GetVendorString(), "");
  EXPECT_EQ(server_.GetCPUFeatures(), 0u);
  EXPECT_FALSE(server_.CPU_Has_FPU());
}

TEST_F(SvrDiagnosticTest, RoundMHZEdgeCases) {
  // 498 and 495 become 500 and 451 becomes 450, while 466 and 1000 are kept as they are.
  const struct { u32 in, out; } kCases[] = {{498, 500}, {495, 500}, {451, 450}, {466, 466}, {1000, 1000}};
  for (const auto& c : kCases) EXPECT_EQ(DiagnosticUnderTest::RoundMHZ(c.in), c.out) << c.in;
}

// Each case uses a new server and counts the lines written before it. NT 5.1 is reported with the
// Windows 2000 text and field 4, 98 with field 1, and Me with field 2. 95 and Linux write no line
// and leave field 0, but show no box and request no quit.
TEST_F(SvrDiagnosticTest, WindowsVersionReport) {
  const struct {
    const char* name;
    plat::sys::OsVersion version;
    const char* line;  // null: none
    u32 field;
  } kCases[] = {
      {"NT 5.1", {2, 5, 1, 2600, "Service Pack 1", ""}, " + MicrosoftR Windows 2000(TM) Service Pack 1", 4},
      {"98", {1, 4, 10, 1998, "A", ""}, " + MicrosoftR Windows 98(TM) A", 1},
      {"Me", {1, 4, 90, 3000, "", ""}, " + MicrosoftR Windows Millenium(TM) ", 2},
      {"95", {1, 4, 0, 950, "", ""}, nullptr, 0},
      {"Linux", {2, 10, 0, 0, "Linux 6.8.0", "Debian GNU/Linux 12 (bookworm), Linux 6.8.0"}, nullptr, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    DiagnosticUnderTest server;
    const size_t before = NewLines().size();
    machine_.os = c.version;
    server.GetInfoWin();
    const std::vector<std::string> lines = NewLines();
    // Only the lines this case added are counted, so one report line is expected exactly when the
    // case names one.
    ASSERT_EQ(lines.size() - before, c.line ? 1u : 0u);
    if (c.line) {
      EXPECT_EQ(lines.back(), c.line);
    }
    EXPECT_EQ(server.GetWinVer(), c.field);
  }
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(DrainQuit());
}

// Platform id 0 shows the fatal box, requests a quit and leaves the field 0. With the version
// unreadable, a second call adds no box.
TEST_F(SvrDiagnosticTest, UnsupportedPlatformIsFatal) {
  machine_.os.platform_id = 0;
  server_.GetInfoWin();
  EXPECT_EQ(boxes_, std::vector<std::string>{"Varnoth: Unsurpported Os Version."});
  EXPECT_TRUE(DrainQuit());
  EXPECT_EQ(server_.GetWinVer(), 0u);

  machine_.os_readable = false;  // nothing to report
  server_.GetInfoWin();
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(SvrDiagnosticTest, MemoryReport) {
  // The six figures are, in order, total and available physical memory, total and available page
  // file, and total and available virtual memory, as the report lines below show.
  machine_.memory = {64000000, 30000000, 128000000, 90000000, 2147352576, 2000000000};
  server_.GetInfoMem();
  EXPECT_EQ(NewLines(),
            (std::vector<std::string>{" + MEMORY INFORMATION", "    + Total Phys. Mem : 64000000",
                                      "    + Avail Phys. Mem : 30000000", "    + Total Page File : 128000000",
                                      "    + Avail Page File : 90000000", "    + Total Virtual   : 2147352576",
                                      "    + Avail Virtual   : 2000000000"}));
  // 64,000,000 bytes are 63,963,136 in whole MiB: above the 60 MiB limit.
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(DrainQuit());
}

// 62914560 is exactly 60 × 1048576 and passes, while one byte less shows the 64M box. Below
// 48,000,000 bytes, the 48MB box and its log line come first. 6 GiB passes and is logged as
// 4294967295. Whenever a box shows, a quit is requested.
TEST_F(SvrDiagnosticTest, MemoryLimits) {
  const struct {
    const char* name;
    uint64_t total;
    std::vector<std::string> boxes;
    bool error_line;
  } kCases[] = {
      {"exactly 60 MiB", 62914560, {}, false},
      {"a byte short of 60 MiB", 62914559, {"Varnoth: Require more than 64M Memory."}, false},
      {"48,000,000 bytes", 48000000, {"Varnoth: Require more than 64M Memory."}, false},
      {"below 48,000,000 bytes",
       47999999,
       {"Varnoth: Memory Error (Must 48MB higher)", "Varnoth: Require more than 64M Memory."},
       true},
      {"past 4 GB: the largest 32-bit figure", uint64_t{6} << 30, {}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    machine_.memory.total_phys = c.total;
    const size_t before = NewLines().size();
    server_.GetInfoMem();
    EXPECT_EQ(boxes_, c.boxes);
    EXPECT_EQ(DrainQuit(), !c.boxes.empty());
    const std::vector<std::string> lines = NewLines();
    const bool has_error_line =
        std::find(lines.begin() + before, lines.end(), "    + Memory Error (Must 48MB higher)") != lines.end();
    EXPECT_EQ(has_error_line, c.error_line);
  }
  const std::vector<std::string> lines = NewLines();
  // The 6 GiB case's line, searched over all of the test's lines.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "    + Total Phys. Mem : 4294967295"), lines.end());
}

TEST_F(SvrDiagnosticTest, AdapterReport) {
  // Adapter 1 is copied from adapter 0, then its identifier and caps are reset so only the fields
  // set below carry values.
  machine_.adapters.push_back(machine_.adapters[0]);
  plat::gfx::RecordingAdapter& second = machine_.adapters[1];
  second.identifier = {};
  second.identifier.description = "Second Card";
  second.identifier.driver = "second.drv";
  // The high and low halves are reported apart: 0x0004000B gives Product 0x4 and Version 0xb, and
  // 0x000A0456 gives SubVersion 0xa and Build 0x456.
  second.identifier.driver_version_high = 0x0004000B;
  second.identifier.driver_version_low = 0x000A0456;
  second.identifier.vendor_id = 0x10DE;
  second.identifier.device_id = 0x0110;
  second.identifier.whql_level = 1;
  second.caps = plat::gfx::DeviceCaps{};
  second.caps.caps = plat::gfx::caps_bit::kReadScanline;
  second.caps.fvf_caps = 2;
  // Its low 16 bits are 0x0101, which is 257.
  second.caps.vertex_shader_version = 0xFFFE0101;
  second.caps.max_vertex_w = 1.5f;
  second.caps.max_texture_width = 2048;
  second.mode = plat::gfx::DisplayMode{800, 600, 75, plat::gfx::Format::kX1R5G5B5};

  server_.GetInfo3D();
  const std::vector<std::string> lines = NewLines();
  // Gives the index of the first matching line, or lines.size() when there is none.
  const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "    + DX supports D3D");
  EXPECT_EQ(lines[1], " + VIDEOCARD INFORMATION");
  EXPECT_EQ(lines[2], "    + Adapter 0");
  EXPECT_EQ(lines[3], "       + Description : Staged 3D Accelerator");

  // The second adapter's identifier, then its capabilities.
  const auto second_at = at("    + Adapter 1");
  // The identifier block is 14 lines from "Adapter 1", ending with the "D3DCaps : HAL" heading and
  // the "Caps" heading.
  ASSERT_LT(second_at + 14, static_cast<long>(lines.size()));
  const std::vector<std::string> identifier(lines.begin() + second_at, lines.begin() + second_at + 14);
  EXPECT_EQ(identifier, (std::vector<std::string>{
                            "    + Adapter 1", "       + Description : Second Card", "       + Driver : second.drv",
                            "       + Product : 0x4", "       + Version : 0xb", "       + SubVersion : 0xa",
                            "       + Build : 0x456", "       + VendorId : 0x10de", "       + DeviceId : 0x110",
                            "       + SubSysId : 0x0", "       + Revision : 0x0", "       + WHQLLevel : 0x1",
                            "    + D3DCaps : HAL", "       + Caps"}));
  // Every heading, flag and value of the capability table, for each adapter.
  const auto prescreen_at = at(" + PRESCREEN INFORMATION");
  // Adapter 1's capability table runs from its "D3DCaps : HAL" line, at second_at + 13, up to the
  // prescreen heading: 258 lines.
  EXPECT_EQ(prescreen_at - (second_at + 13), 258);
  const std::vector<std::string> second_caps(lines.begin() + second_at + 13, lines.begin() + prescreen_at);
  const auto has = [&](const std::string& line) {
    return std::find(second_caps.begin(), second_caps.end(), line) != second_caps.end();
  };
  EXPECT_TRUE(has("          + D3DCAPS_READ_SCANLINE : Y"));
  EXPECT_TRUE(has("          + D3DCAPS2_CANRENDERWINDOWED : N"));
  EXPECT_TRUE(has("          + D3DFVFCAPS_TEXCOORDCOUNTMASK : Y"));  // any bit of the mask
  EXPECT_TRUE(has("          + D3DFVFCAPS_PSIZE : N"));
  EXPECT_TRUE(has("       + MaxTextureWidth : 2048"));
  EXPECT_TRUE(has("       + MaxVertexW : 1.500000"));
  EXPECT_TRUE(has("       + VertexShaderVersion : 257"));  // its low 16 bits
  EXPECT_EQ(second_caps.back(), "       + MaxPixelShaderValue : 0.000000");

  // The prescreen block closes the report. It gives adapter 0's staged mode, 1024 × 768 at 60 with
  // format 23, and adapter 1's 800 × 600 at 75, with kX1R5G5B5 reported as 24.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + prescreen_at, lines.end()),
            (std::vector<std::string>{" + PRESCREEN INFORMATION", "    + Adapter 0", "       + Width : 1024",
                                      "       + Height : 768", "       + RefreshRate : 60", "       + D3DFORMAT : 23",
                                      "    + Adapter 1", "       + Width : 800", "       + Height : 600",
                                      "       + RefreshRate : 75", "       + D3DFORMAT : 24"}));
  EXPECT_TRUE(boxes_.empty());
}

// When the driver fails, the report is one line and one box, a quit is requested, and no video
// card heading follows.
TEST_F(SvrDiagnosticTest, NoDirect3DIsFatalAndEndsTheReport) {
  machine_.driver_works = false;
  server_.GetInfo3D();
  EXPECT_EQ(NewLines(), std::vector<std::string>{"    + DX don't supports D3D"});
  EXPECT_EQ(boxes_, std::vector<std::string>{"Varnoth: DX don't supports D3D"});
  EXPECT_TRUE(DrainQuit());
}

TEST_F(SvrDiagnosticTest, CacheDescriptionsAndDirectXLevel) {
  std::string text = "before";
  // A known descriptor overwrites the text. An unknown one, such as 0x05, leaves the last text in
  // place.
  DiagnosticUnderTest::GetIntelCacheDescription(0x0A, &text);
  EXPECT_EQ(text, "8KB data cache 2-way set associative, 32 byte line size");
  DiagnosticUnderTest::GetIntelCacheDescription(0x45, &text);
  EXPECT_EQ(text, "Unified cache, 32 byte cache line, 4-way set associative, 2Mb");
  DiagnosticUnderTest::GetIntelCacheDescription(0x05, &text);  // not a known descriptor
  EXPECT_EQ(text, "Unified cache, 32 byte cache line, 4-way set associative, 2Mb");

  // The DirectX level is 0x800 with the library installed and 0x700 without it.
  EXPECT_EQ(DiagnosticUnderTest::GetDXVersion(), 0x800u);
  machine_.library_installed = false;
  EXPECT_EQ(DiagnosticUnderTest::GetDXVersion(), 0x700u);
}

}  // namespace
