/*
 * A single Stats object collects named series of values, keeping sum, minimum, maximum and count
 * for each. StatsDumpOut computes each average and logs one line per entry. Entries are appended
 * up to kMaxEntries, and names are clipped like the profiler's.
 */
#include "Stats.h"

#include "Kernel.h"
#include "StrHelpers.h"

namespace {
Stats g_Stats;

std::string ClipName(const std::string& name) { return name.substr(0, Stats::kNameBytes - 1); }
}  // namespace

Stats* Stats::GetInst() { return &g_Stats; }

Stats::Stats() { m_Entries[0].strName = "None"; }

const Stats::Entry* Stats::Find(const std::string& name) const {
  const std::string clipped = ClipName(name);
  for (unsigned i = 0; i < m_nEntries; ++i) {
    if (m_Entries[i].strName == clipped) return &m_Entries[i];
  }
  return nullptr;
}

void Stats::StatsAddData(const std::string& name, double value) {
  if (Entry* entry = const_cast<Entry*>(Find(name))) {
    entry->dSum += value;
    if (value > entry->dMax) entry->dMax = value;
    if (value < entry->dMin) entry->dMin = value;
    ++entry->dwCount;
    return;
  }
  // Once the table is full, values under new names are dropped.
  if (m_nEntries >= kMaxEntries) return;
  // The first value is both extremes: starting them from 0 would report a
  // minimum (or maximum) that never occurred.
  Entry& entry = m_Entries[m_nEntries++];
  entry = Entry{};
  entry.strName = ClipName(name);
  entry.dSum = entry.dMax = entry.dMin = value;
  entry.dwCount = 1;
}

void Stats::StatsDumpOut() {
  for (unsigned i = 0; i < m_nEntries; ++i) {
    Entry& entry = m_Entries[i];
    // The average is stored on the entry only at dump time.
    entry.dAverage = entry.dSum / entry.dwCount;
    std::string line = Tolm::MakeFS("%s : Max(%f) Min(%f) Avr(%f) Count(%d)", entry.strName.c_str(),
                                    entry.dMax, entry.dMin, entry.dAverage,
                                    static_cast<int>(entry.dwCount));
    Kernel::Log(line.c_str(), false);
  }
}
