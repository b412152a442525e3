/*
 * Keeps the music and sound flags in step with the options window's two toggles and turns the
 * background music on or off from the music flag.
 */
#include "SoundPanel.h"

#include "Dwarf_T.h"
#include "SvrEnv.h"
#include "SvrMedia.h"

namespace {

void Follow(const Dwarf_T* toggle, u8* state) {
  if (toggle == nullptr) return;
  // A toggle in any other state, such as disabled, leaves the flag as it was.
  if (toggle->GetState() == DecoState::kNormal) *state = 0;
  if (toggle->GetState() == DecoState::kOn) *state = 1;
}

}  // namespace

void SoundPanel::Open(uintptr_t) {
  if (!SvrEnv::GetInst()->m_bBGM) {
    SetEvent(kMusicToggle, DecoState::kDisabled);
    return;
  }
  ReadToggles();
  SetEvent(kMusicToggle, m_bMusic != 0 ? DecoState::kOn : DecoState::kNormal);
  ApplyMusic();
}

void SoundPanel::ReadToggles() {
  Follow(Deco(kMusicToggle), &m_bMusic);
  Follow(Deco(kSoundToggle), &m_bSound);
}

void SoundPanel::ApplyMusic() {
  ReadToggles();
  SvrMedia* media = SvrMedia::GetInst();
  if (m_bMusic != 0) {
    media->Resume();
  } else {
    media->Mute();
  }
}
