/*
 * Reads a whole WAV file or memory block into m_Bytes and serves its sample data from a read
 * position, or collects written samples and encodes them into a file on Close. m_dwFlags records
 * the mode it was opened in, and Read, Write, ResetFile and Close each branch on it. m_DataOffset
 * and m_dwSize mark the data chunk within the bytes, and m_Position is the read cursor inside that
 * chunk.
 */
#include "WaveFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "platform/sys/file.h"

WaveFile::WaveFile() = default;

WaveFile::~WaveFile() { Close(); }

SndResult WaveFile::Open(const char* file, const plat::audio::WaveFormat* format, u32 mode) {
  Close();
  m_strError.clear();
  if (file == nullptr) return snd::kInvalidArg;
  // Write mode touches no file until Close, which encodes the collected bytes and writes them.
  if (mode == kWrite) {
    if (format == nullptr) return snd::kInvalidArg;
    m_Format = *format;
    m_strFile = file;
    m_Bytes.clear();
    m_dwSize = 0;
    m_dwFlags = kWrite;
    m_bOpen = true;
    return snd::kOk;
  }
  if (mode != kRead) return snd::kInvalidArg;
  try {
    if (!plat::sys::ReadWholeFile(file, &m_Bytes)) {
      m_strError = "cannot open the file";
      return snd::kFail;
    }
  } catch (const std::bad_alloc&) {
    m_strError = "out of memory";
    return snd::kOutOfMemory;
  }
  // The file is held whole in m_Bytes, and ReadStructure locates the format and data chunk inside
  // it.
  return ReadStructure();
}

SndResult WaveFile::OpenFromMemory(const u8* data, u32 size) {
  Close();
  m_strError.clear();
  // A null pointer is accepted only with size 0, which opens an empty block for ReadStructure to
  // judge.
  if (data == nullptr && size > 0) return snd::kInvalidArg;
  try {
    m_Bytes.assign(data, data + size);
  } catch (const std::bad_alloc&) {
    m_strError = "out of memory";
    return snd::kOutOfMemory;
  }
  return ReadStructure();
}

SndResult WaveFile::ReadStructure() {
  plat::audio::WaveLayout layout;
  if (!plat::audio::ParseWave(m_Bytes.data(), m_Bytes.size(), &layout, &m_strError) ||
      layout.data_size > std::numeric_limits<u32>::max()) {
    m_Bytes.clear();
    return snd::kFail;
  }
  m_Format = std::move(layout.format);
  m_DataOffset = layout.data_offset;
  m_dwSize = static_cast<u32>(layout.data_size);
  m_Position = 0;
  m_dwFlags = kRead;
  m_bOpen = true;
  return snd::kOk;
}

SndResult WaveFile::Read(u8* buffer, u32 size, u32* read) {
  if (read != nullptr) *read = 0;
  if (!m_bOpen || m_dwFlags != kRead) return snd::kFail;
  if (buffer == nullptr || read == nullptr) return snd::kInvalidArg;
  // Copies at most what remains: with a 1000-byte chunk at position 900, a request for 400 bytes
  // gives 100, and later reads give 0.
  const size_t count = std::min<size_t>(size, m_dwSize - m_Position);
  if (count > 0) std::memcpy(buffer, m_Bytes.data() + m_DataOffset + m_Position, count);
  m_Position += count;
  *read = static_cast<u32>(count);
  return snd::kOk;
}

SndResult WaveFile::Write(u32 size, const u8* data, u32* wrote) {
  if (wrote != nullptr) *wrote = 0;
  if (!m_bOpen || m_dwFlags != kWrite) return snd::kFail;
  if ((data == nullptr && size > 0) || wrote == nullptr) return snd::kInvalidArg;
  // Refuses a write that would push the 32-bit total past its maximum, instead of letting it wrap.
  if (size > std::numeric_limits<u32>::max() - m_dwSize) return snd::kFail;
  try {
    m_Bytes.insert(m_Bytes.end(), data, data + size);
  } catch (const std::bad_alloc&) {
    return snd::kOutOfMemory;
  }
  m_dwSize += size;
  *wrote = size;
  return snd::kOk;
}

SndResult WaveFile::ResetFile() {
  if (!m_bOpen) return snd::kFail;
  // In read mode this rewinds the cursor; in write mode it discards everything written so far.
  if (m_dwFlags == kRead) {
    m_Position = 0;
  } else {
    m_Bytes.clear();
    m_dwSize = 0;
  }
  return snd::kOk;
}

SndResult WaveFile::Close() {
  // Closing an object that is not open does nothing and returns kOk, so the destructor and each
  // Open can call Close without checking first.
  if (!m_bOpen) return snd::kOk;
  SndResult result = snd::kOk;
  if (m_dwFlags == kWrite) {
    plat::audio::WaveWriteOptions options;
    options.fact_chunk = true;
    options.fact_value = 0;
    const std::vector<u8> file = plat::audio::EncodeWave(m_Format, m_Bytes.data(), m_Bytes.size(), options);
    // A failed write is reported, but the state below is cleared either way.
    if (!plat::sys::WriteWholeFile(m_strFile, file.data(), file.size())) result = snd::kFail;
  }
  m_Bytes.clear();
  m_dwSize = 0;
  m_Position = 0;
  m_dwFlags = 0;
  m_bOpen = false;
  return result;
}
