#pragma once
// Server 18: the table of named sound effects ("/Rc/SoundEffect.ini"), each
// with a volume and one or more variant waves, played by name. The waves
// live in the group "EffSnd", loaded on first use; a list of the effects
// played lately bounds how many stay loaded.
#include <map>
#include <string>
#include <vector>

#include "SvrBase.h"

class RcWave;

class SvrPlaySound : public SvrBase {
 public:
  static constexpr const char* kTableFile = "/Rc/SoundEffect.ini";
  static constexpr const char* kSilentName = "None";
  // More recent names than this, and the oldest effect's waves go.
  static constexpr size_t kEvictAbove = 30;
  // More recent names than this, and a name played again moves to the end.
  static constexpr size_t kReorderAbove = 20;

  struct Effect {
    int volume = 0;  // hundredths of a decibel; 0 (full) when the table gives none
    std::vector<std::string> waves;  // variant 0 first
  };

  static SvrPlaySound* GetInst();

  SvrPlaySound();
  ~SvrPlaySound() override;

  // Reads the table; without it the program cannot go on (fatal).
  bool Create(void* param) override;
  void Destroy() override;

  // once 0 plays in a loop, otherwise once from the start. With the user's
  // sound switch off nothing plays.
  void PlaySound(const std::string& name, unsigned int once, unsigned int variant);
  void Stop(const std::string& name, unsigned int variant);
  // Sets the volume of the variant's wave; the table's volume stays.
  void SetVolume(const std::string& name, int volume, unsigned int variant);
  // The table's volume; 1 for a name not in it.
  int GetVolume(const std::string& name, unsigned int variant);

  const std::map<std::string, Effect>& GetTable() const { return m_SETable; }
  const std::vector<std::string>& GetRecent() const { return m_SEList; }

 private:
  // The variant's wave, loaded when needed (with the effect's volume when
  // it is loaded); null for a variant the effect does not have.
  RcWave* GetWave(const Effect& effect, unsigned int variant);
  // With more than kEvictAbove listed and an oldest other than `playing`:
  // drops the oldest name and its loaded waves, those still looping excepted.
  void EvictOldest(const std::string& playing);
  void Remember(const std::string& name);

  std::map<std::string, Effect> m_SETable;
  std::vector<std::string> m_SEList;
};
