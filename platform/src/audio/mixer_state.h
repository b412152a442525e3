#pragma once
// What the audio module keeps about the one mixer of the process: how many
// owners share it, which generation it is, and which sound buffer plays on
// each mixer channel (so a buffer never mistakes another's sound for its own).
#include <cstdint>

namespace plat::audio::mixer {

bool IsOpen();
uint64_t Generation();
// Counts one more owner of an open mixer (the first opening starts a new generation).
void Join();
// One owner fewer; the last halts everything and closes the mixer.
void Leave();

// A free channel (more are added when all are busy), or -1.
int FreeChannel();
void SetOwner(int channel, uint64_t buffer_id);
uint64_t OwnerOf(int channel);
// A number no other buffer has had.
uint64_t NewBufferId();

}  // namespace plat::audio::mixer
