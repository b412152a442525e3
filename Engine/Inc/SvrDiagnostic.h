#pragma once
// Server 3: what the machine is. It identifies the processor and measures its
// clock on request, and carries reports of the operating system, the memory
// and the 3D adapters that write into the engine log. The facts come from the
// platform's current machine, which tests replace.
#include <string>

#include "SvrBase.h"
#include "TolmTypes.h"
#include "platform/sys/cpu_probe.h"

class SvrDiagnostic : public SvrBase {
 public:
  // Values of the Windows version field.
  static constexpr u32 kWinNone = 0;
  static constexpr u32 kWin98 = 1;
  static constexpr u32 kWinMe = 2;
  static constexpr u32 kWin2000 = 4;

  static SvrDiagnostic* GetInst();

  SvrDiagnostic();
  ~SvrDiagnostic() override;

  // Clears the processor facts (vendor, name and the Windows version stay).
  bool Create(void* param) override;
  void Destroy() override;

  // Identifies the processor and measures its clock (blocking for half a
  // second) the first time after Create; always true.
  bool GetInfo();
  u32 GetWinVer() const { return m_uWinVer; }

  // Bits of the feature word.
  bool CPU_Has_FPU() const { return HasFeature(0); }
  bool CPU_Has_VME() const { return HasFeature(1); }
  bool CPU_Has_DE() const { return HasFeature(2); }
  bool CPU_Has_PSE() const { return HasFeature(3); }
  bool CPU_Has_TSC() const { return HasFeature(4); }
  bool CPU_Has_MSR() const { return HasFeature(5); }
  bool CPU_Has_PAE() const { return HasFeature(6); }
  bool CPU_Has_MCE() const { return HasFeature(7); }
  bool CPU_Has_CX8() const { return HasFeature(8); }
  bool CPU_Has_APIC() const { return HasFeature(9); }
  bool CPU_Has_SEP() const { return HasFeature(11); }
  bool CPU_Has_MTRR() const { return HasFeature(12); }
  bool CPU_Has_PGE() const { return HasFeature(13); }
  bool CPU_Has_MCA() const { return HasFeature(14); }
  bool CPU_Has_CMOV() const { return HasFeature(15); }
  bool CPU_Has_PAT() const { return HasFeature(16); }
  bool CPU_Has_PSE36() const { return HasFeature(17); }
  bool CPU_Has_MMX() const { return HasFeature(23); }
  bool CPU_Has_FXSR() const { return HasFeature(24); }
  bool CPU_Has_SSE() const { return HasFeature(25); }
  bool CPU_Has_SSE2() const { return HasFeature(26); }
  // Meaningful in the AMD extended feature word.
  bool CPU_Has_AMIE() const { return HasFeature(30); }
  bool CPU_Has_AMD3DNOW() const { return HasFeature(31); }

 protected:
  // Nothing in the engine calls the operations below; they stay for
  // diagnosing a machine by hand.
  const char* GetVendorString() const { return m_Cpu.GetVendorString(); }
  const char* GetCPUName() const { return m_Cpu.GetCPUName(); }
  u32 GetCPUFeatures() const { return m_Cpu.GetCPUFeatures(); }
  u32 GetCPUMHZ() const { return m_Cpu.GetCPUMHZ(); }
  float GetPerformance() const { return m_Cpu.GetPerformance(); }
  float GetSecondsPerClock() const { return m_Cpu.GetSecondsPerClock(); }
  u32 GetHighestFunction() const { return m_Cpu.GetHighestFunction(); }
  u32 GetType() const { return m_Cpu.GetType(); }
  u32 GetFamily() const { return m_Cpu.GetFamily(); }
  u32 GetModel() const { return m_Cpu.GetModel(); }
  u32 GetStepping() const { return m_Cpu.GetStepping(); }

  u32 GetCPUID_EAX(u32 function) const { return m_Cpu.GetCPUID_EAX(function); }
  u32 GetCPUID_EDX(u32 function) const { return m_Cpu.GetCPUID_EDX(function); }
  u32 GetCPUIDString(u32 function, char* out) const { return m_Cpu.GetCPUIDString(function, out); }
  void GetCPUIDStringAMD(u32 function, char* out) const { m_Cpu.GetCPUIDStringAMD(function, out); }
  u32 GetRDTSC() const { return m_Cpu.GetRDTSC(); }
  u32 GetRDTSCOverHead() const { return m_Cpu.GetRDTSCOverHead(); }
  static u32 RoundMHZ(u32 mhz) { return plat::sys::CpuProbe::RoundMHZ(mhz); }
  void StartGetMHZ() { m_Cpu.StartGetMHZ(); }
  u32 GetMHZ() { return m_Cpu.GetMHZ(); }
  bool GetPerformanceFreq() { return m_Cpu.GetPerformanceFreq(); }

  // The engine's Intel names; null when its table has none for the model.
  static const char* GetIntelProcName(u32 type, u32 family, u32 model, u32 stepping);
  // The text of an Intel cache descriptor byte; other bytes leave `out` as it is.
  static void GetIntelCacheDescription(u8 descriptor, std::string* out);
  // The DirectX level the platform's 3D layer stands for: 0x800 with its
  // library, 0x700 without.
  static u32 GetDXVersion();

  // Reports into the engine log; a machine that cannot run the game is
  // reported through the message-box server, which ends the program.
  void GetInfo3D();
  void GetInfoWin();
  void GetInfoMem();

 private:
  bool HasFeature(unsigned bit) const { return (m_Cpu.GetCPUFeatures() >> bit) & 1u; }

  plat::sys::CpuProbe m_Cpu;
  u32 m_uWinVer = kWinNone;
};
