#pragma once
// A collector of named value statistics (sum, extremes, count), dumped to
// the log. Up to kMaxEntries names; later names are ignored.
#include <string>

#include "TolmTypes.h"

class Stats {
 public:
  static constexpr unsigned kMaxEntries = 50;
  static constexpr unsigned kNameBytes = 40;  // names keep at most kNameBytes - 1 bytes

  struct Entry {
    std::string strName;
    double dSum = 0.0;
    double dMax = 0.0;
    double dMin = 0.0;
    double dAverage = 0.0;  // computed by StatsDumpOut
    u32 dwCount = 0;
  };

  static Stats* GetInst();

  Stats();

  // Adds a value under the name; the extremes are those of the values given.
  void StatsAddData(const std::string& name, double value);
  // One "<name> : Max(..) Min(..) Avr(..) Count(..)" log line per name.
  void StatsDumpOut();

  unsigned GetEntryCount() const { return m_nEntries; }
  // The entry of a name, or null.
  const Entry* Find(const std::string& name) const;

 private:
  Entry m_Entries[kMaxEntries];
  u8 m_nEntries = 0;
};
