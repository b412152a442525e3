#pragma once
// SDL_mixer, loaded when the output first opens rather than when a program
// starts: it brings libraries of its own (its decoders, a synthesiser), and
// most programs on the platform never play a sound.
#include <SDL_mixer.h>

#include <string>

namespace plat::audio::mixer {

// Each call's name without its "Mix_" prefix.
#define OSTRAVEL_MIXER_CALLS(X) \
  X(OpenAudio)                  \
  X(CloseAudio)                 \
  X(QuerySpec)                  \
  X(AllocateChannels)           \
  X(GroupAvailable)             \
  X(QuickLoad_RAW)              \
  X(FreeChunk)                  \
  X(PlayChannel)                \
  X(Playing)                    \
  X(GetChunk)                   \
  X(Volume)                     \
  X(Pause)                      \
  X(Paused)                     \
  X(Resume)                     \
  X(HaltChannel)                \
  X(LoadMUS_RW)                 \
  X(FreeMusic)                  \
  X(PlayMusic)                  \
  X(HaltMusic)                  \
  X(PauseMusic)                 \
  X(ResumeMusic)                \
  X(VolumeMusic)                \
  X(HookMusicFinished)          \
  X(MusicDuration)              \
  X(GetMusicPosition)           \
  X(SetMusicPosition)

struct Calls {
#define OSTRAVEL_MIXER_MEMBER(name) decltype(&::Mix_##name) name = nullptr;
  OSTRAVEL_MIXER_CALLS(OSTRAVEL_MIXER_MEMBER)
#undef OSTRAVEL_MIXER_MEMBER
};

// Loads the library on the first call and keeps it for the process; null,
// with why in `error`, when it or one of its calls is missing.
const Calls* LoadCalls(std::string* error);

// The loaded calls. Only for code that runs once the output is open
// (EnsureOutput), which loads them.
const Calls& Mix();

}  // namespace plat::audio::mixer
