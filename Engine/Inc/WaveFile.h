#pragma once
// A RIFF WAVE file opened for reading (the samples read in pieces from the
// start of its data chunk) or for writing (samples collected, the file
// written on Close with a "fact" chunk). A file that does not hold together
// is refused whole; the reason is kept for the caller's report.
#include <string>
#include <vector>

#include "SoundResult.h"
#include "TolmTypes.h"
#include "platform/audio/wave.h"

class WaveFile {
 public:
  static constexpr u32 kRead = 1;
  static constexpr u32 kWrite = 2;

  WaveFile();
  ~WaveFile();
  WaveFile(const WaveFile&) = delete;
  WaveFile& operator=(const WaveFile&) = delete;

  // Read: the file (looked up as every engine file is); `format` is unused.
  // Write: creates the file on Close with `format`.
  SndResult Open(const char* file, const plat::audio::WaveFormat* format, u32 mode);
  // Reads a copy of the bytes, which may then go.
  SndResult OpenFromMemory(const u8* data, u32 size);
  // Up to `size` bytes from the position, never past the data chunk.
  SndResult Read(u8* buffer, u32 size, u32* read);
  // Appends samples (write mode).
  SndResult Write(u32 size, const u8* data, u32* wrote);
  // Read: back to the start of the data. Write: a new, empty data chunk.
  SndResult ResetFile();
  // Write mode writes the file (its "fact" value 0); then closed in either mode.
  SndResult Close();

  u32 GetSize() const { return m_dwSize; }
  const plat::audio::WaveFormat* GetFormat() const { return m_bOpen ? &m_Format : nullptr; }
  // Why the last Open refused the file.
  const std::string& GetError() const { return m_strError; }

 private:
  SndResult ReadStructure();

  plat::audio::WaveFormat m_Format;
  std::string m_strFile;       // write mode: where Close writes
  std::vector<u8> m_Bytes;     // read mode: the whole file; write mode: the samples
  size_t m_DataOffset = 0;     // read mode: the data chunk within m_Bytes
  u32 m_dwSize = 0;            // size of the data chunk
  size_t m_Position = 0;       // read mode: within the data chunk
  u32 m_dwFlags = 0;           // the open mode
  bool m_bOpen = false;
  std::string m_strError;
};
