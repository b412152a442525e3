#pragma once
// A frame profiler of named, nested sections. Each frame, sections are begun
// and ended by name; the dump turns each section's own time (its time less
// that of the sections nested in it) into a share of the frame in percent
// and keeps its average, minimum and maximum over the frames by name.
#include <cstdint>
#include <string>

#include "TolmTypes.h"

class Profile {
 public:
  static constexpr unsigned kMaxSamples = 50;
  static constexpr unsigned kNameBytes = 40;  // names keep at most kNameBytes - 1 bytes

  struct Sample {
    bool bValid = false;
    u32 nInstances = 0;
    u32 nOpen = 0;  // begun and not yet ended
    std::string strName;
    // Times in performance-counter ticks, so that shares of the frame come
    // out exact rather than a hair below a whole percent.
    std::int64_t llStartTime = 0;
    std::int64_t llAccumulator = 0;   // in this frame, nested sections included
    std::int64_t llChildrenTime = 0;  // of the sections nested in it
    u32 nParents = 0;
  };
  struct History {
    bool bValid = false;
    std::string strName;
    s32 nAverage = 0;  // percent of the frame
    s32 nMin = 0;
    s32 nMax = 0;
  };

  Profile();

  // Forgets every section and its history and starts counting frames anew.
  void ProfileInit();
  // The first section begun after a dump starts the next frame. Sections
  // beyond kMaxSamples are ignored.
  void ProfileBegin(const std::string& name);
  void ProfileEnd(const std::string& name);
  // Folds this frame's shares into the history and frees the sections.
  void ProfileDumpOutputToBuffer();

  // The history of a section, or null.
  const History* GetHistory(const std::string& name) const;
  u32 GetFrameCount() const { return m_dwFrameCount; }

 private:
  static std::string ClipName(const std::string& name);
  Sample* FindSample(const std::string& name);
  void StoreInHistory(const std::string& name, double percent);

  Sample m_Samples[kMaxSamples];
  History m_History[kMaxSamples];
  std::int64_t m_llStartProfile = 0;
  u32 m_dwFrameCount = 0;
};
