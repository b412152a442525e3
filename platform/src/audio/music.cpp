/*
 * Plays one music file through the shared mixer and tracks its own stopped, paused or running
 * state, along with the position to return to. The mixer's finished hook runs on the mixer's
 * thread and sets a flag that TakeCompletion consumes. Halts and frees made here set g_halting
 * around them, so the hook does not count them as an end. Stop remembers where the music was, so a
 * later Run starts from there.
 */
#include "platform/audio/music.h"

#include <SDL.h>

#include <atomic>

#include "audio/failure.h"
#include "audio/mixer_calls.h"
#include "audio/mixer_state.h"
#include "platform/audio/device.h"
#include "platform/sys/path.h"

namespace plat::audio {
namespace {

// The mixer reports the end of its one music from its own thread; halts we
// ask for ourselves are not an end.
std::atomic<bool> g_finished{false};
std::atomic<bool> g_halting{false};

void OnMusicFinished() {
  if (!g_halting.load()) g_finished.store(true);
}

}  // namespace

struct MusicPlayer::Music {
  Mix_Music* music = nullptr;
  ~Music() {
    if (music != nullptr) {
      // Freeing the music can halt it; the flag keeps that halt from reading as a completion.
      g_halting.store(true);
      mixer::Mix().FreeMusic(music);
      g_halting.store(false);
    }
  }
};

MusicPlayer::MusicPlayer() = default;

MusicPlayer::~MusicPlayer() { Halt(); }

bool MusicPlayer::Load(const std::string& path, std::string* error) {
  if (!mixer::EnsureOutput(error)) return false;
  const std::string resolved = plat::sys::ResolvePath(path);
  SDL_RWops* source = SDL_RWFromFile(resolved.c_str(), "rbe");  // close-on-exec
  if (source == nullptr) return Fail(error, "cannot open " + path);
  // By the bytes: the file's name may say another format than it holds.
  Mix_Music* loaded = mixer::Mix().LoadMUS_RW(source, 1);
  if (loaded == nullptr) return Fail(error, std::string("not a music file: ") + Mix_GetError());
  // The old music is halted only once the new one has loaded, so a failed Load leaves the current
  // music as it was.
  Halt();
  music_ = std::make_unique<Music>();
  music_->music = loaded;
  stopped_at_ = 0.0;
  g_finished.store(false);
  return true;
}

bool MusicPlayer::HasMusic() const { return music_ != nullptr; }

void MusicPlayer::Halt() {
  // Nothing is halted while stopped or when the mixer has no owner.
  if (state_ != State::kStopped && mixer::IsOpen()) {
    g_halting.store(true);
    mixer::Mix().HaltMusic();
    g_halting.store(false);
  }
  state_ = State::kStopped;
}

bool MusicPlayer::Run() {
  if (music_ == nullptr || !mixer::EnsureOutput(nullptr)) return false;
  if (state_ == State::kRunning) return true;
  // A paused music resumes where it is rather than restarting.
  if (state_ == State::kPaused) {
    mixer::Mix().ResumeMusic();
    state_ = State::kRunning;
    return true;
  }
  // The hook is set again on each fresh start, because the last Leave clears it when the output
  // closes.
  mixer::Mix().HookMusicFinished(&OnMusicFinished);
  mixer::Mix().VolumeMusic(MixerVolume(volume_));
  g_halting.store(true);  // starting replaces whatever music played
  const int started = mixer::Mix().PlayMusic(music_->music, 0);
  g_halting.store(false);
  if (started != 0) return false;
  g_finished.store(false);
  // This resumes a Stop or SetPosition: Stop at 12.5 s, then Run, starts the music and seeks to
  // 12.5.
  if (stopped_at_ > 0.0) mixer::Mix().SetMusicPosition(stopped_at_);
  state_ = State::kRunning;
  return true;
}

void MusicPlayer::Pause() {
  if (state_ == State::kRunning) {
    mixer::Mix().PauseMusic();
    state_ = State::kPaused;
  }
}

void MusicPlayer::Stop() {
  if (state_ == State::kStopped) return;
  // The position is read before Halt marks the music stopped, since Position then answers
  // stopped_at_.
  stopped_at_ = Position();
  Halt();
}

double MusicPlayer::Duration() const {
  if (music_ == nullptr) return 0.0;
  const double duration = mixer::Mix().MusicDuration(music_->music);
  return duration > 0.0 ? duration : 0.0;
}

double MusicPlayer::Position() const {
  if (music_ == nullptr) return 0.0;
  if (state_ == State::kStopped) return stopped_at_;
  const double position = mixer::Mix().GetMusicPosition(music_->music);
  return position > 0.0 ? position : 0.0;
}

bool MusicPlayer::SetPosition(double seconds) {
  if (music_ == nullptr) return false;
  if (seconds < 0.0) seconds = 0.0;
  // While stopped, the seek is only remembered, and the next Run applies it.
  if (state_ != State::kStopped && mixer::Mix().SetMusicPosition(seconds) != 0) return false;
  stopped_at_ = seconds;
  return true;
}

void MusicPlayer::SetVolume(long hundredths_db) {
  volume_ = hundredths_db;
  if (mixer::OutputOpen()) mixer::Mix().VolumeMusic(MixerVolume(volume_));
}

bool MusicPlayer::TakeCompletion() {
  // The exchange clears the flag, so each completion is reported once.
  if (!g_finished.exchange(false)) return false;
  if (state_ == State::kRunning) {
    state_ = State::kStopped;
    // A music that finished reports its whole duration as its position.
    stopped_at_ = Duration();
  }
  return true;
}

}  // namespace plat::audio
