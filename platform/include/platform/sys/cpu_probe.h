#pragma once
// Processor identification and clock measurement, shared by the engine's
// diagnostics server and the launcher's system check: each runs the probes on
// its own CpuProbe object, against the current Machine (machine.h).
//
// The two programs name processors differently, and say so in the CpuNaming
// they pass; nothing else differs:
//  - the engine keeps stepping bits 0-3, the launcher bits 0-2;
//  - when no table has a name for a family 4 to 6 model, the engine's name
//    stays empty and the launcher's becomes one blank;
//  - family 5 model 3 of type 1 is a plain "Pentium(R) processor" to the
//    engine and an OverDrive to the launcher; family 6 model 3 is always the
//    II OverDrive to the engine, and to the launcher only for type 1 (else the
//    plain II).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/export.h"
#include "platform/sys/machine.h"

namespace plat::sys {

// One row of an Intel name table.
struct CpuNameRow {
  uint32_t family;
  uint32_t model;
  int type;  // -1: any type
  const char* name;
};

// The name for an Intel signature: the first row that matches; none (null)
// for other models of families 4 to 6; "Unknown processor" for other families.
PLATFORM_API const char* LookupIntelName(const CpuNameRow* rows, size_t count, uint32_t type, uint32_t family,
                                         uint32_t model);

struct CpuNaming {
  uint32_t stepping_mask;
  // The program's own rows, where it names a model otherwise than the
  // table both programs share; looked at first.
  const CpuNameRow* rows;
  size_t row_count;
  const char* unnamed;  // the name when the table has none
};

// The name a program gives an Intel signature: its own rows, then the shared
// table, as LookupIntelName answers.
PLATFORM_API const char* IntelNameOf(const CpuNaming& naming, uint32_t type, uint32_t family, uint32_t model);

class PLATFORM_API CpuProbe {
 public:
  // The extended functions: the highest one, the feature word, the brand text.
  static constexpr uint32_t kExtendedFunction = 0x80000000;
  static constexpr size_t kVendorLength = 12;
  static constexpr size_t kNameLength = 48;
  // The shortest wait of a clock measurement.
  static constexpr uint32_t kMeasureMilliseconds = 500;

  // Not owned; null: the current machine at each use.
  explicit CpuProbe(Machine* machine = nullptr) : machine_(machine) {}

  // Before a run: identified flag, features, clock, highest function, type,
  // family, model and stepping 0; performance and seconds per clock 1.0. The
  // vendor, the name and the measurement's start stay.
  void Clear();
  // Identifies the processor and measures its clock, once until the next
  // Clear; always true. Blocks for at least kMeasureMilliseconds.
  bool Identify(const CpuNaming& naming);

  bool IsIdentified() const { return identified_; }
  const char* GetVendorString() const { return vendor_; }
  const char* GetCPUName() const { return name_; }
  uint32_t GetCPUFeatures() const { return features_; }
  uint32_t GetCPUMHZ() const { return clock_; }
  float GetPerformance() const { return performance_; }
  float GetSecondsPerClock() const { return seconds_per_clock_; }
  uint32_t GetHighestFunction() const { return highest_function_; }
  uint32_t GetType() const { return type_; }
  uint32_t GetFamily() const { return family_; }
  uint32_t GetModel() const { return model_; }
  uint32_t GetStepping() const { return stepping_; }

  // One register of the identification instruction; 0 where there is none.
  uint32_t GetCPUID_EAX(uint32_t function) const;
  uint32_t GetCPUID_EDX(uint32_t function) const;
  // EBX, EDX, ECX (the vendor order) into out[0..11]; answers EAX. Without
  // the instruction: 0, out untouched.
  uint32_t GetCPUIDString(uint32_t function, char* out) const;
  // EAX, EBX, ECX, EDX into out[0..15] (16 characters of the brand text); without
  // the instruction out stays untouched.
  void GetCPUIDStringAMD(uint32_t function, char* out) const;
  // The cycle counter's low 32 bits.
  uint32_t GetRDTSC() const;
  // The smallest difference of two readings in a row over 50 tries.
  uint32_t GetRDTSCOverHead() const;
  // The clock snapped to the nearest of 0, 20, 33, 50, 60, 66, 80, 90 and 100
  // within its hundred, ties upward: 498 -> 500, 451 -> 450, 733 -> 733.
  static uint32_t RoundMHZ(uint32_t mhz);
  // Notes the counter and the millisecond clock as a measurement's start.
  void StartGetMHZ();
  // Waits until kMeasureMilliseconds have passed since StartGetMHZ, then
  // answers the rounded cycles per microsecond.
  uint32_t GetMHZ();
  // The performance counter's frequency (its low 32 bits) as the performance
  // figure; false, and the figure unchanged, without a counter.
  bool GetPerformanceFreq();

 private:
  Machine& TheMachine() const { return machine_ != nullptr ? *machine_ : CurrentMachine(); }
  void ReadSignature(const CpuNaming& naming);

  Machine* machine_;
  bool identified_ = false;
  uint32_t features_ = 0;
  uint32_t clock_ = 0;
  float performance_ = 1.0f;
  float seconds_per_clock_ = 1.0f;
  uint32_t highest_function_ = 0;
  char vendor_[kVendorLength + 1] = {};
  // One byte more than the brand text, so that a 48-character brand stays
  // terminated.
  char name_[kNameLength + 1] = {};
  uint32_t type_ = 0;
  uint32_t family_ = 0;
  uint32_t model_ = 0;
  uint32_t stepping_ = 0;
  uint32_t counter_start_ = 0;
  uint32_t time_start_ = 0;
};

}  // namespace plat::sys
