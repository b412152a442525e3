#pragma once
// FLAC streams made in code from 16-bit PCM: uncompressed (verbatim) frames
// behind a stream header that leaves the length unknown, as a stream
// written without going back to its start does. The mixer can seek in such
// a stream and tell where it plays, but not how long it is.
#include "WaveWriters.h"

namespace wavewrite {

// `samples` interleaved little-endian 16-bit, as ToneSamples and TuneSamples
// make them with `pcm.bits` 16.
Bytes FlacOfUnknownLength(const Pcm& pcm, const Bytes& samples);

}  // namespace wavewrite
