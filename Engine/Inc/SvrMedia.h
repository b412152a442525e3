#pragma once
// Server 19: background music, one file at a time, looped by Update when it
// ends. Every operation is gated by the user's music switch ([Option] BGM):
// with it off no player is made and every call does nothing.
#include <memory>
#include <string>

#include "SvrBase.h"
#include "platform/audio/device.h"
#include "platform/audio/music.h"

class SvrMedia : public SvrBase {
 public:
  static constexpr long kFullVolume = 0;
  static constexpr long kSilentVolume = -10000;
  // Closer to the end than this, Play starts the music over (music of a
  // length the mixer cannot tell, never).
  static constexpr double kRestartWithin = 1.0;

  static SvrMedia* GetInst();

  SvrMedia();
  ~SvrMedia() override;

  bool Create(void* param) override;
  // Gated: makes the player afresh (none without a sound device).
  void Reset() override;
  void Destroy() override;

  // Gated; false when the file cannot be opened. The music starts with Play.
  virtual bool Load(const char* file);
  virtual bool Play(unsigned int unused);
  virtual bool Stop();
  using SvrBase::Pause;
  virtual bool Pause();
  virtual bool Mute();
  // Restores the volume; does not run stopped or paused music.
  virtual bool Resume();
  virtual bool Replay();
  using SvrBase::Update;
  // Plays the music again when it has ended.
  virtual bool Update(unsigned int elapsed, void* param);
  // Shown in a message box.
  void MsgOut(const char* text) override;

  bool IsStopped() const { return m_bStop; }
  // Null with the switch off or without a sound device.
  plat::audio::MusicPlayer* GetPlayer() { return m_pPlayer.get(); }

 private:
  bool Enabled() const;
  bool Gated() const;
  void Release();

  bool m_bStop = false;
  std::unique_ptr<plat::audio::Device> m_pDevice;
  std::unique_ptr<plat::audio::MusicPlayer> m_pPlayer;
};
