#pragma once
// The music player: one music file at a time, streamed by the mixer (any
// format the mixer recognises from the file's bytes, whatever its name).
// Run, pause and stop as a media player does; stop keeps the position, so
// the next run goes on from there. The end of the music is reported once,
// to be polled, and leaves the player stopped at the end.
#include <memory>
#include <string>

#include "platform/export.h"

namespace plat::audio {

class PLATFORM_API MusicPlayer {
 public:
  enum class State { kStopped, kPaused, kRunning };

  MusicPlayer();
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Replaces the music (stopped, at its start). The path is looked up as the
  // platform's files are. False with the reason when no mixer is open or the
  // file cannot be opened or recognised; the music held before is kept then.
  bool Load(const std::string& path, std::string* error);
  bool HasMusic() const;

  // False without music or when the mixer refuses.
  bool Run();
  void Pause();
  void Stop();
  State GetState() const { return state_; }

  // Seconds; 0 when the format cannot tell.
  double Duration() const;
  double Position() const;
  // False when the format cannot seek (the position stays).
  bool SetPosition(double seconds);

  // Hundredths of a decibel, 0 full to -10000 silent.
  void SetVolume(long hundredths_db);
  long Volume() const { return volume_; }

  // True once after the music played to its end.
  bool TakeCompletion();

 private:
  struct Music;
  void Halt();

  std::unique_ptr<Music> music_;
  State state_ = State::kStopped;
  double stopped_at_ = 0.0;
  long volume_ = 0;
};

}  // namespace plat::audio
