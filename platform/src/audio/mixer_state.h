#pragma once
// What the audio module keeps about the one mixer of the process: how many
// owners share it, which generation it is, and which sound buffer plays on
// each mixer channel (so a buffer never mistakes another's sound for its own).
#include <cstdint>
#include <string>

namespace plat::audio::mixer {

// What the output device opens at.
struct OutputFormat {
  int samples_per_sec = 0;
  uint16_t sdl_format = 0;
  int channels = 0;
};

bool IsOpen();
uint64_t Generation();
// Counts one more owner of the mixer (the first starts a new generation at
// `format`). The output device opens when a sound or music first needs it: a
// program that never plays one keeps no audio thread.
void Join(const OutputFormat& format);
// Opens the output when the mixer has owners and it is not open yet; false
// (and why) when there is no owner or the device refuses.
bool EnsureOutput(std::string* error);
// Whether the output is open now, and with it the mixer's calls loaded.
bool OutputOpen();
// One owner fewer; the last halts everything and closes the output.
void Leave();

// A free channel (more are added when all are busy), or -1.
int FreeChannel();
void SetOwner(int channel, uint64_t buffer_id);
uint64_t OwnerOf(int channel);
// A number no other buffer has had.
uint64_t NewBufferId();

}  // namespace plat::audio::mixer
