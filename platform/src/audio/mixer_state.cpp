/*
 * Keeps the process-wide mixer bookkeeping in globals: an owner count, a generation that rises
 * each time the count leaves zero, and the owning buffer id of each mixer channel. Join and Leave
 * count the owners. EnsureOutput loads SDL_mixer and opens the output at the format saved by the
 * first Join, and the last Leave halts everything and closes it. FreeChannel adds channels on
 * demand and keeps the owner table sized with them.
 */
#include "audio/mixer_state.h"

#include <vector>

#include "audio/mixer_calls.h"

namespace plat::audio::mixer {
namespace {

constexpr int kMaxChannels = 256;
constexpr int kChunkFrames = 1024;
// Channels come in this order: 32 when the output opens, then 64, 128 and 256 as FreeChannel
// doubles them.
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
  // Only the first owner sets the format and starts a generation, so buffers converted under an
  // earlier generation report themselves lost.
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
  std::string why;
  const Calls* mix = LoadCalls(&why);
  if (mix == nullptr) {
    if (error != nullptr) *error = "mixer cannot open: " + why;
    return false;
  }
  if (mix->OpenAudio(g_format.samples_per_sec, g_format.sdl_format, g_format.channels, kChunkFrames) != 0) {
    if (error != nullptr) *error = std::string("mixer cannot open: ") + Mix_GetError();
    return false;
  }
  g_output_open = true;
  // The owner table is sized to the count the mixer actually allocated, with every channel owned
  // by nobody.
  g_channel_owner.assign(static_cast<size_t>(mix->AllocateChannels(kFirstChannelCount)), 0);
  return true;
}

bool OutputOpen() { return g_output_open; }

void Leave() {
  // A Leave with no owners does nothing, so the count never goes below zero.
  if (g_owners_count == 0 || --g_owners_count > 0) return;
  if (!g_output_open) return;
  Mix().HaltChannel(-1);
  Mix().HookMusicFinished(nullptr);  // closing is not the end of a music
  Mix().HaltMusic();
  Mix().CloseAudio();
  g_output_open = false;
  g_channel_owner.clear();
}

int FreeChannel() {
  if (!EnsureOutput(nullptr)) return -1;
  int channel = Mix().GroupAvailable(-1);
  if (channel >= 0) return channel;
  const int count = Mix().AllocateChannels(-1);
  if (count >= kMaxChannels) return -1;
  // The channel count doubles, capped at kMaxChannels: at 128 it asks for 256, and at 256 no more
  // channels are added.
  const int grown = Mix().AllocateChannels(count * 2 > kMaxChannels ? kMaxChannels : count * 2);
  g_channel_owner.resize(static_cast<size_t>(grown), 0);
  return Mix().GroupAvailable(-1);
}

void SetOwner(int channel, uint64_t buffer_id) {
  if (channel < 0) return;
  // A channel beyond the table grows it, and the new slots are owned by nobody.
  if (static_cast<size_t>(channel) >= g_channel_owner.size()) g_channel_owner.resize(static_cast<size_t>(channel) + 1, 0);
  g_channel_owner[static_cast<size_t>(channel)] = buffer_id;
}

uint64_t OwnerOf(int channel) {
  if (channel < 0 || static_cast<size_t>(channel) >= g_channel_owner.size()) return 0;
  return g_channel_owner[static_cast<size_t>(channel)];
}

// Ids start at 1, which keeps 0 free to mean nobody.
uint64_t NewBufferId() { return ++g_last_buffer_id; }

}  // namespace plat::audio::mixer
