/*
 * Plays sound effects by name. Create reads a table of named effects from an INI file, each with
 * one or more wave variants and a volume. PlaySound looks up a name and plays the chosen variant
 * through the resource manager's effect-sound group. m_SEList records names in play order, and
 * once it grows past kEvictAbove, each PlaySound removes the cached waves of the oldest name. Stop
 * and SetVolume act on one variant's wave, fetched the same way through GetWave.
 */
#include "SvrPlaySound.h"

#include <algorithm>

#include "Kernel.h"
#include "MgrRc.h"
#include "PsrIni.h"
#include "RcWave.h"
#include "StrHelpers.h"
#include "SvrEnv.h"

namespace {
SvrPlaySound g_SvrPlaySound;
}  // namespace

SvrPlaySound* SvrPlaySound::GetInst() { return &g_SvrPlaySound; }

SvrPlaySound::SvrPlaySound() { m_strName = "SvrPlaySound"; }

SvrPlaySound::~SvrPlaySound() = default;

bool SvrPlaySound::Create(void*) {
  m_SETable.clear();
  m_SEList.clear();
  PsrIni ini;
  if (!ini.Load(kTableFile)) {
    Kernel::CriticalError(Tolm::MakeFS("cannot find sound description file : %s", kTableFile).c_str());
    return false;
  }
  // Sections are numbered from 0 and read until the first one with no SEName, so a gap ends the
  // table: with SoundEffect_0, _1 and _3, only two effects load.
  for (int n = 0;; ++n) {
    const std::string section = Tolm::MakeFS("SoundEffect_%d", n);
    std::string name;
    if (!ini.GetValueString(name, section, "SEName")) break;
    Effect effect;
    // Variants are keys SE0, SE1 and so on, and a gap ends the list in the same way.
    for (int k = 0;; ++k) {
      std::string wave;
      if (!ini.GetValueString(wave, section, Tolm::MakeFS("SE%d", k))) break;
      effect.waves.push_back(wave);
    }
    // The result is not checked, so VOL is optional for an effect.
    ini.GetValueInt(effect.volume, section, "VOL");
    m_SETable.emplace(name, std::move(effect));  // the first entry of a name stays
  }
  Kernel::Log("[SvrPlaySound] created.", false);
  return true;
}

void SvrPlaySound::Destroy() {
  m_SETable.clear();
  m_SEList.clear();
  Kernel::Log("[SvrPlaySound] destroyed.", false);
}

RcWave* SvrPlaySound::GetWave(const Effect& effect, unsigned int variant) {
  // Returns null for a variant past the end of the list, for example variant 2 of an effect with
  // two waves.
  if (variant >= effect.waves.size()) return nullptr;
  const std::string& path = effect.waves[variant];
  // The table's VOL is kept for GetVolume; a wave plays at its own volume
  // until SetVolume changes it.
  return dynamic_cast<RcWave*>(MgrRc::GetInst()->GetRc(RcGroupName::kEffSnd, path, RcType::kWav));
}

void SvrPlaySound::EvictOldest(const std::string& playing) {
  // Nothing is evicted while the list holds at most kEvictAbove names, or when its oldest name is
  // the one about to play.
  if (m_SEList.size() <= kEvictAbove || m_SEList.front() == playing) return;
  auto entry = m_SETable.find(m_SEList.front());
  if (entry == m_SETable.end()) return;
  if (RcGroup* group = MgrRc::GetInst()->FindGp(RcGroupName::kEffSnd)) {
    // Every variant goes, whichever one the caller plays now, except one
    // still looping: whoever started it has not stopped it yet.
    for (const std::string& path : entry->second.waves) {
      auto* wave = dynamic_cast<RcWave*>(group->Find(path));
      if (wave == nullptr || wave->IsLooping()) continue;
      group->Remove(path);
    }
  }
  // The name leaves the list even when some of its waves stayed cached because they are looping.
  m_SEList.erase(m_SEList.begin());
}

void SvrPlaySound::Remember(const std::string& name) {
  // New names go to the back. A known name moves to the back only once the list is longer than
  // kReorderAbove; below that size the list keeps first-play order.
  auto it = std::find(m_SEList.begin(), m_SEList.end(), name);
  if (it == m_SEList.end()) {
    m_SEList.push_back(name);
  } else if (m_SEList.size() > kReorderAbove) {
    m_SEList.erase(it);
    m_SEList.push_back(name);
  }
}

void SvrPlaySound::PlaySound(const std::string& name, unsigned int once, unsigned int variant) {
  // Eviction runs before any other check, so even a silent, disabled or unknown name can evict the
  // oldest entry.
  EvictOldest(name);
  if (name == kSilentName) return;
  if (!SvrEnv::GetInst()->m_bSound) return;
  auto entry = m_SETable.find(name);
  if (entry == m_SETable.end()) {
    Kernel::WarningError(Tolm::MakeFS("SvrPlaySound : cannot find %s", name.c_str()).c_str());
    return;
  }
  RcWave* wave = GetWave(entry->second, variant);
  if (wave == nullptr) return;
  // The name is remembered only when a wave was found, so failed lookups do not enter the eviction
  // order.
  Remember(name);
  // once == 0 loops the wave; any other value rewinds it and plays it once.
  wave->Play(once == 0 ? RcWave::kPlayLoop : RcWave::kPlayRestart);
}

void SvrPlaySound::Stop(const std::string& name, unsigned int variant) {
  auto entry = m_SETable.find(name);
  if (entry == m_SETable.end()) return;
  if (RcWave* wave = GetWave(entry->second, variant)) wave->Stop();
}

void SvrPlaySound::SetVolume(const std::string& name, int volume, unsigned int variant) {
  auto entry = m_SETable.find(name);
  if (entry == m_SETable.end()) return;
  if (RcWave* wave = GetWave(entry->second, variant)) wave->SetVolume(volume);
}

int SvrPlaySound::GetVolume(const std::string& name, unsigned int) {
  auto entry = m_SETable.find(name);
  // Returns 1 for an unknown name; otherwise returns the table's VOL, not the wave's current
  // volume.
  return entry == m_SETable.end() ? 1 : entry->second.volume;
}
