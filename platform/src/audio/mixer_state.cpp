#include "audio/mixer_state.h"

#include <SDL_mixer.h>

#include <vector>

namespace plat::audio::mixer {
namespace {

constexpr int kMaxChannels = 256;
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannelCount = 32;

int g_owners_count = 0;
uint64_t g_generation = 0;
uint64_t g_last_buffer_id = 0;
std::vector<uint64_t> g_channel_owner;  // by channel; 0: nobody
OutputFormat g_format;
bool g_output_open = false;

}  // namespace

bool IsOpen() { return g_owners_count > 0; }
uint64_t Generation() { return g_generation; }

void Join(const OutputFormat& format) {
  if (g_owners_count++ == 0) {
    ++g_generation;
    g_format = format;
  }
}

bool EnsureOutput(std::string* error) {
  if (!IsOpen()) {
    if (error != nullptr) *error = "no mixer is open";
    return false;
  }
  if (g_output_open) return true;
  if (Mix_OpenAudio(g_format.samples_per_sec, g_format.sdl_format, g_format.channels, kChunkFrames) != 0) {
    if (error != nullptr) *error = std::string("mixer cannot open: ") + Mix_GetError();
    return false;
  }
  g_output_open = true;
  g_channel_owner.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannelCount)), 0);
  return true;
}

void Leave() {
  if (g_owners_count == 0 || --g_owners_count > 0) return;
  if (!g_output_open) return;
  Mix_HaltChannel(-1);
  Mix_HookMusicFinished(nullptr);  // closing is not the end of a music
  Mix_HaltMusic();
  Mix_CloseAudio();
  g_output_open = false;
  g_channel_owner.clear();
}

int FreeChannel() {
  if (!EnsureOutput(nullptr)) return -1;
  int channel = Mix_GroupAvailable(-1);
  if (channel >= 0) return channel;
  const int count = Mix_AllocateChannels(-1);
  if (count >= kMaxChannels) return -1;
  const int grown = Mix_AllocateChannels(count * 2 > kMaxChannels ? kMaxChannels : count * 2);
  g_channel_owner.resize(static_cast<size_t>(grown), 0);
  return Mix_GroupAvailable(-1);
}

void SetOwner(int channel, uint64_t buffer_id) {
  if (channel < 0) return;
  if (static_cast<size_t>(channel) >= g_channel_owner.size()) g_channel_owner.resize(static_cast<size_t>(channel) + 1, 0);
  g_channel_owner[static_cast<size_t>(channel)] = buffer_id;
}

uint64_t OwnerOf(int channel) {
  if (channel < 0 || static_cast<size_t>(channel) >= g_channel_owner.size()) return 0;
  return g_channel_owner[static_cast<size_t>(channel)];
}

uint64_t NewBufferId() { return ++g_last_buffer_id; }

}  // namespace plat::audio::mixer
