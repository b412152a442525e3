#pragma once
// The music and sound toggles of the options window.
#include "ItfPanel.h"

class SoundPanel : public ItfPanel {
 public:
  static constexpr u32 kMusicToggle = 7411;
  static constexpr u32 kSoundToggle = 7414;

  // With the music option off the music toggle is disabled; otherwise the
  // toggle shows the music state and the state is applied.
  void Open(uintptr_t value) override;
  void ReadToggles();
  // Music on resumes the background music, off mutes it.
  void ApplyMusic();
  bool IsMusicOn() const { return m_bMusic != 0; }
  bool IsSoundOn() const { return m_bSound != 0; }

 private:
  u8 m_bMusic = 1;
  u8 m_bSound = 1;
};
