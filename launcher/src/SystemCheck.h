#pragma once
// The launcher's check of the machine against the limits file: six results,
// the values the dialog shows, and the report text they choose.
#include <cstdint>
#include <string>

#include "LauncherFields.h"
#include "platform/gfx/machine_3d.h"
#include "platform/sys/cpu_probe.h"
#include "platform/sys/machine.h"

namespace launcher {

// The results, numbered as the report keys number them.
enum Check : int {
  kCheckOs = 0,      // 1: the system is not supported
  kCheckMemory = 1,  // 1: less physical memory than LowerMem
  kCheckCpu = 2,     // 1: a slower clock than LowerCPU
  kCheckD3D = 3,     // 1: no 3D library, 2: no 3D object
  kCheckVideo = 4,   // 2: no hardware capability, or a driver too old
  kAdvice = 5,       // advice bits below
  kCheckCount = 6,
};

namespace advice {
constexpr uint8_t kMemory = 1;  // less than UpperMem
constexpr uint8_t kUnused = 2;  // has a report text, but no check sets it
constexpr uint8_t kCpu = 4;     // slower than UpperCPU
constexpr uint8_t kDriver = 8;  // a driver at the borderline version
}  // namespace advice

class SystemCheck {
 public:
  // Not owned; null: the current machine and its 3D layer.
  explicit SystemCheck(plat::sys::Machine* machine = nullptr, plat::gfx::Machine3D* machine3D = nullptr);

  // Measures the machine into `fields` and chooses the report; always true.
  // Blocks for half a second while the processor clock is measured.
  bool RunChecks(LauncherFields& fields);

  uint8_t Result(Check check) const { return m_byResult[check]; }
  // A failed check (results 0 to 4) stops Start Game.
  bool AnyCheckFailed() const;
  bool AnyAdvice() const { return m_byResult[kAdvice] != 0; }
  // "MSG" and two digits: the first result set, in check order, with its
  // value; the lowest advice bit; "MSG00" when all is well.
  std::string ReportKey() const;
  uint32_t GetOsCode() const { return m_uOsCode; }
  const plat::sys::CpuProbe& Cpu() const { return m_Cpu; }

  // The steps of RunChecks.
  void DetectCpu();  // once per run
  void CheckOsVersion(LauncherFields& fields);
  void CheckMemory(LauncherFields& fields);
  bool IsDirect3DInstalled();
  void CheckDirect3D(LauncherFields& fields);

 private:
  plat::sys::Machine& TheMachine() const;
  plat::gfx::Machine3D& TheMachine3D() const;

  plat::sys::Machine* m_pMachine;
  plat::gfx::Machine3D* m_pMachine3D;
  uint8_t m_byResult[kCheckCount] = {};
  plat::sys::CpuProbe m_Cpu;
  uint32_t m_uOsCode = 0;
};

}  // namespace launcher
