/*
 * Named sections are timed with the performance counter between ProfileBegin and ProfileEnd. Time
 * spent in a section is also credited to the innermost section still open around it, so each
 * section's own time excludes its children. Once per frame, ProfileDumpOutputToBuffer turns each
 * section's own time into a percentage of the time since the frame began. It folds that percentage
 * into a per-name history of average, minimum and maximum, then frees every sample slot. A frame
 * begins when slot 0 is taken afresh, which after a dump is the first Begin.
 */
#include "Profile.h"

#include <cmath>

#include "platform/sys/clock.h"

namespace {

std::int64_t CounterNow() { return plat::sys::PerformanceCounter(); }

// A share that is not a number (an empty frame) counts as 0; the rest is
// kept within what the history's integers hold.
s32 ToPercent(double value) {
  constexpr double kLimit = 1e9;
  if (!std::isfinite(value)) return 0;
  // Values are clamped to within plus or minus 1e9.
  return static_cast<s32>(std::fmax(-kLimit, std::fmin(kLimit, value)));
}

}  // namespace

Profile::Profile() { ProfileInit(); }

void Profile::ProfileInit() {
  for (Sample& sample : m_Samples) sample.bValid = false;
  for (History& history : m_History) history.bValid = false;
  m_llStartProfile = CounterNow();
  m_dwFrameCount = 0;
}

// Names are cut to kNameBytes - 1 characters, so two names sharing that prefix share one sample
// and one history entry.
std::string Profile::ClipName(const std::string& name) { return name.substr(0, kNameBytes - 1); }

Profile::Sample* Profile::FindSample(const std::string& name) {
  const std::string clipped = ClipName(name);
  for (Sample& sample : m_Samples) {
    if (sample.bValid && sample.strName == clipped) return &sample;
  }
  return nullptr;
}

void Profile::ProfileBegin(const std::string& name) {
  if (Sample* sample = FindSample(name)) {
    ++sample->nInstances;
    ++sample->nOpen;
    sample->llStartTime = CounterNow();
    return;
  }
  // When all kMaxSamples slots are taken the section is not timed, and its End then finds nothing.
  for (unsigned i = 0; i < kMaxSamples; ++i) {
    Sample& sample = m_Samples[i];
    if (sample.bValid) continue;
    sample = Sample{};
    sample.bValid = true;
    sample.strName = ClipName(name);
    sample.nInstances = 1;
    sample.nOpen = 1;
    sample.llStartTime = CounterNow();
    // Only a fresh sample in slot 0 starts a frame, restarting the frame clock and the frame count
    // used for averages.
    if (i == 0) {
      m_llStartProfile = sample.llStartTime;
      ++m_dwFrameCount;
    }
    return;
  }
}

void Profile::ProfileEnd(const std::string& name) {
  Sample* sample = FindSample(name);
  // An End with no open Begin of that name is ignored.
  if (sample == nullptr || sample->nOpen == 0) return;
  --sample->nOpen;
  const std::int64_t endTime = CounterNow();

  // The innermost section still open is the one this was nested in.
  Sample* parent = nullptr;
  u32 parents = 0;
  for (Sample& other : m_Samples) {
    if (!other.bValid || other.nOpen == 0) continue;
    ++parents;
    if (parent == nullptr || other.llStartTime >= parent->llStartTime) parent = &other;
  }
  sample->nParents = parents;

  const std::int64_t elapsed = endTime - sample->llStartTime;
  // Every instance of the frame counts, not only the last one.
  sample->llAccumulator += elapsed;
  if (parent != nullptr) parent->llChildrenTime += elapsed;
}

void Profile::ProfileDumpOutputToBuffer() {
  const std::int64_t frameTime = CounterNow() - m_llStartProfile;
  for (Sample& sample : m_Samples) {
    if (!sample.bValid) continue;
    // Own time is the accumulated time minus the time of the sections nested inside it.
    const std::int64_t ownTime = sample.llAccumulator - sample.llChildrenTime;
    StoreInHistory(sample.strName,
                   frameTime > 0 ? static_cast<double>(ownTime) * 100.0 / frameTime : 0.0);
    sample.bValid = false;
  }
}

void Profile::StoreInHistory(const std::string& name, double percent) {
  const s32 value = ToPercent(percent);
  History* freeEntry = nullptr;
  for (History& history : m_History) {
    if (!history.bValid) {
      if (freeEntry == nullptr) freeEntry = &history;
      continue;
    }
    if (history.strName != name) continue;
    const double frames = m_dwFrameCount > 0 ? m_dwFrameCount : 1;
    // The running mean weights the old average by the frames before this one. For example, frames
    // 4, average 20 and value 40 give (3*20+40)/4 = 25; the integer average truncates.
    history.nAverage = ToPercent(((frames - 1.0) * history.nAverage + value) / frames);
    if (value < history.nMin) history.nMin = value;
    if (value > history.nMax) history.nMax = value;
    return;
  }
  if (freeEntry == nullptr) return;  // the history is full
  freeEntry->bValid = true;
  freeEntry->strName = name;
  freeEntry->nAverage = freeEntry->nMin = freeEntry->nMax = value;
}

const Profile::History* Profile::GetHistory(const std::string& name) const {
  const std::string clipped = ClipName(name);
  for (const History& history : m_History) {
    if (history.bValid && history.strName == clipped) return &history;
  }
  return nullptr;
}
