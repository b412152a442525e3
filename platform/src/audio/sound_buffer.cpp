/*
 * Holds a PCM sound's bytes in their own format, plus a copy converted to the open mixer's format
 * and loaded as a mixer chunk. Duplicate shares the same Samples between buffers, each keeping its
 * own id, channel, loop flag and volume. A buffer counts a channel as its own only while the owner
 * table names its id and the channel plays its chunk, so it never controls another buffer's sound.
 * Lock hands out the bytes and Unlock converts them again; a change of mixer generation makes the
 * buffer lost until Restore converts again.
 */
#include "platform/audio/sound_buffer.h"

#include <SDL.h>

#include "audio/failure.h"
#include "audio/mixer_calls.h"
#include "audio/mixer_state.h"
#include "platform/audio/device.h"

namespace plat::audio {

// The samples as written (in the wave's format) and as the mixer plays them
// (converted to its format), for the mixer generation they were made for.
struct SoundBuffer::Samples {
  WaveFormat format;
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> converted;
  Mix_Chunk* chunk = nullptr;
  // This is the mixer generation Convert ran under; a mismatch makes every buffer that shares
  // these samples lost.
  uint64_t generation = 0;

  ~Samples() { Free(); }
  void Free() {
    if (chunk != nullptr) mixer::Mix().FreeChunk(chunk);  // halts the channels playing it
    chunk = nullptr;
    converted.clear();
  }
  // Converts for the open mixer.
  bool Convert(std::string* error);
};

bool SoundBuffer::Samples::Convert(std::string* error) {
  // Freeing first means an earlier chunk never outlives a conversion that fails.
  Free();
  int rate = 0;
  Uint16 mixer_format = 0;
  int channels = 0;
  if (!mixer::EnsureOutput(error)) return false;
  if (mixer::Mix().QuerySpec(&rate, &mixer_format, &channels) == 0) return Fail(error, "no mixer is open");
  SDL_AudioCVT cvt;
  // Wave bytes are little-endian, so 16-bit source is S16LSB whatever the host's order; 8-bit wave
  // samples are unsigned.
  const Uint16 source_format = format.bits_per_sample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  if (SDL_BuildAudioCVT(&cvt, source_format, static_cast<Uint8>(format.channels),
                        static_cast<int>(format.samples_per_sec), mixer_format, static_cast<Uint8>(channels),
                        rate) < 0) {
    return Fail(error, std::string("cannot convert for the mixer: ") + SDL_GetError());
  }
  // Whole sample frames only.
  const size_t frames_bytes = bytes.size() - bytes.size() % format.block_align;
  cvt.len = static_cast<int>(frames_bytes);
  // The buffer is len_mult times the source, because SDL converts in place and the result may be
  // larger.
  converted.assign(frames_bytes * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1), 0);
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(frames_bytes), converted.begin());
  cvt.buf = converted.data();
  // When no conversion is needed, the copied bytes are played as they are.
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
    converted.clear();
    return Fail(error, std::string("cannot convert for the mixer: ") + SDL_GetError());
  }
  // The result's length is len_cvt after a conversion, or the source length when there was none.
  converted.resize(static_cast<size_t>(cvt.needed != 0 ? cvt.len_cvt : cvt.len));
  if (converted.empty()) return Fail(error, "no whole sample after conversion");
  // The chunk plays from converted's memory, which is why Free drops the chunk before clearing
  // that vector.
  chunk = mixer::Mix().QuickLoad_RAW(converted.data(), static_cast<Uint32>(converted.size()));
  if (chunk == nullptr) {
    converted.clear();
    return Fail(error, std::string("mixer refused the samples: ") + Mix_GetError());
  }
  generation = mixer::Generation();
  return true;
}

std::unique_ptr<SoundBuffer> SoundBuffer::Create(const WaveFormat& format, size_t size, std::string* error) {
  if (!mixer::IsOpen()) {
    Fail(error, "no mixer is open");
    return nullptr;
  }
  if (!IsPlayablePcm(format, error)) return nullptr;
  // A buffer must hold at least one whole frame.
  if (size < format.block_align) {
    Fail(error, "buffer smaller than one sample");
    return nullptr;
  }
  auto samples = std::make_shared<Samples>();
  samples->format = format;
  // Silence is the midpoint 128 for unsigned 8-bit samples and 0 for signed 16-bit ones.
  const uint8_t silence = format.bits_per_sample == 8 ? 128 : 0;
  samples->bytes.assign(size, silence);
  if (!samples->Convert(error)) return nullptr;
  return std::unique_ptr<SoundBuffer>(new SoundBuffer(std::move(samples)));
}

SoundBuffer::SoundBuffer(std::shared_ptr<Samples> samples)
    : samples_(std::move(samples)), id_(mixer::NewBufferId()) {}

SoundBuffer::~SoundBuffer() { Release(); }

std::unique_ptr<SoundBuffer> SoundBuffer::Duplicate() const {
  return std::unique_ptr<SoundBuffer>(new SoundBuffer(samples_));
}

const WaveFormat& SoundBuffer::Format() const { return samples_->format; }
size_t SoundBuffer::Size() const { return samples_->bytes.size(); }

uint8_t* SoundBuffer::Lock() { return samples_->bytes.data(); }

bool SoundBuffer::Unlock() {
  if (IsLost()) return false;
  return samples_->Convert(nullptr);
}

int SoundBuffer::HeldChannel() const {
  // The owner table must still name this id, because another buffer may have taken the channel
  // since.
  if (channel_ < 0 || IsLost() || mixer::OwnerOf(channel_) != id_) return -1;
  // The channel must still be playing this buffer's chunk; a finished or replaced sound is no
  // longer held.
  if (mixer::Mix().Playing(channel_) == 0 || mixer::Mix().GetChunk(channel_) != samples_->chunk) return -1;
  return channel_;
}

void SoundBuffer::Release() {
  const int held = HeldChannel();
  if (held >= 0) {
    mixer::Mix().HaltChannel(held);
    // The channel is handed back to nobody, so a later owner check fails for this buffer.
    mixer::SetOwner(held, 0);
  }
  channel_ = -1;
}

bool SoundBuffer::Play(bool looping) {
  if (IsLost() || samples_->chunk == nullptr) return false;
  const int held = HeldChannel();
  if (held >= 0) {
    // A call in the same loop mode continues the sound, resuming it if paused.
    if (looping == looping_) {
      if (mixer::Mix().Paused(held) != 0) mixer::Mix().Resume(held);
      return true;  // goes on where it is
    }
    Release();  // the mixer cannot change a channel's looping: starts anew
  }
  const int channel = mixer::FreeChannel();
  if (channel < 0) return false;
  // The volume is set before the sound starts, so no sample plays too loud.
  mixer::Mix().Volume(channel, MixerVolume(volume_));
  // A loop count of -1 repeats forever, and 0 plays once.
  if (mixer::Mix().PlayChannel(channel, samples_->chunk, looping ? -1 : 0) < 0) return false;
  mixer::SetOwner(channel, id_);
  channel_ = channel;
  looping_ = looping;
  return true;
}

void SoundBuffer::Stop() {
  const int held = HeldChannel();
  // Stop pauses rather than halts, so the next Play resumes from the same place.
  if (held >= 0 && mixer::Mix().Paused(held) == 0) mixer::Mix().Pause(held);
}

void SoundBuffer::Rewind() {
  const bool was_playing = IsPlaying();
  const bool looping = looping_;
  // Rewind drops the channel and replays from the start only if the sound was audible; a paused
  // buffer is just released.
  Release();
  if (was_playing) Play(looping);
}

bool SoundBuffer::IsPlaying() const {
  const int held = HeldChannel();
  return held >= 0 && mixer::Mix().Paused(held) == 0;
}

bool SoundBuffer::IsLooping() const { return looping_ && IsPlaying(); }

bool SoundBuffer::IsLost() const {
  // A buffer is lost when the mixer has no owner, or when a later Join started a new generation
  // after its conversion.
  return !mixer::IsOpen() || samples_->generation != mixer::Generation();
}

bool SoundBuffer::Restore() {
  if (!IsLost()) return true;
  // A channel number from the old generation means nothing now.
  channel_ = -1;
  return mixer::IsOpen() && samples_->Convert(nullptr);
}

void SoundBuffer::SetVolume(long hundredths_db) {
  volume_ = hundredths_db;
  const int held = HeldChannel();
  if (held >= 0) mixer::Mix().Volume(held, MixerVolume(volume_));
}

}  // namespace plat::audio
