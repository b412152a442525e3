/*
 * A text resource read from a scrambled container through either a stdio FILE or a platform file
 * handle. Both sources go through one reader that takes a read callback. The reader checks the
 * tag, reads the rest of the header, reads the body in chunks up to the header's length, adds a
 * terminating zero and unscrambles the body in place. Saving rebuilds the container from the held
 * text and key in the additive form.
 */
#include "RcEtx.h"

#include <algorithm>
#include <new>

#include "EtxFormat.h"
#include "Kernel.h"
#include "RcFactory.h"
#include "config/RcWarn.h"
#include "kernel/ScopedEngineDir.h"
#include "StrHelpers.h"
#include "platform/sys/file.h"

namespace {

// Registers RcEtx's maker for its type during static initialization.
const RcRegistrar kRegisterEtx(RcType::kEtx, &MakeRc<RcEtx>);

// Bodies are read in pieces, so a length field larger than the file never
// makes a buffer bigger than what the file really holds.
constexpr size_t kReadChunk = 64 * 1024;

// ReadStdio and ReadHandle fit the two sources to one callback shape, and both return the count
// actually read.
size_t ReadStdio(void* source, void* out, size_t size) {
  return std::fread(out, 1, size, static_cast<FILE*>(source));
}

size_t ReadHandle(void* source, void* out, size_t size) {
  return static_cast<plat::sys::File*>(source)->Read(out, size);
}

}  // namespace

RcEtx::RcEtx() : RcBase(RcType::kEtx) {}

RcEtx::~RcEtx() { Destroy(); }

bool RcEtx::Create(void*) {
  m_Text.clear();
  m_byKey = 0;
  m_nLength = 0;
  return true;
}

void RcEtx::Destroy() {
  m_Text.clear();
  m_Text.shrink_to_fit();
}

void RcEtx::Reset() {
  Destroy();
  Create(nullptr);
}

// Enters the recorded directory and opens the bare file name, then reads through the handle
// overload.
bool RcEtx::Load(const std::string& path) {
  if (path.empty()) return false;
  RecordName(path);
  ScopedEngineDir dir;
  if (!dir.Enter(m_strPath)) return false;
  plat::sys::File file;
  if (!file.Open(m_strFileName, plat::sys::FileMode::kRead)) return false;
  return Load(&file);
}

bool RcEtx::Load(FILE* file) { return file != nullptr && ReadContainer(&ReadStdio, file); }

bool RcEtx::Load(plat::sys::File* handle) {
  return handle != nullptr && handle->IsOpen() && ReadContainer(&ReadHandle, handle);
}

bool RcEtx::ReadContainer(ReadFn read, void* source) {
  // Cleared first, so any failure below leaves an empty resource rather than the previous text.
  Reset();
  u8 header[Tolm::etx::kHeaderSize];
  size_t got = read(source, header, Tolm::etx::kTagSize);
  Tolm::etx::Header parsed;
  if (got < Tolm::etx::kTagSize || !Tolm::etx::FormOfTag(header, &parsed.form)) {
    RcWarn("invalid etx file : %s", m_strName.c_str());
    return false;
  }
  size_t rest = Tolm::etx::kHeaderSize - Tolm::etx::kTagSize;
  if (read(source, header + Tolm::etx::kTagSize, rest) < rest) {
    RcWarn("etx file ends inside its header : %s", m_strName.c_str());
    return false;
  }
  Tolm::etx::ParseHeader(header, &parsed);

  std::vector<char> text;
  try {
    // The reservation is capped at one chunk plus the terminator. For example, a length of 200000
    // reserves 65537, then grows through reads of 65536, 65536, 65536 and 3392.
    text.reserve(std::min<size_t>(parsed.length, kReadChunk) + 1);
    while (text.size() < parsed.length) {
      size_t want = std::min<size_t>(parsed.length - text.size(), kReadChunk);
      size_t before = text.size();
      text.resize(before + want);
      size_t n = read(source, text.data() + before, want);
      // Shrinks back to what was actually read, so the vector never holds bytes that were not
      // filled.
      text.resize(before + n);
      if (n < want) {
        RcWarn("etx body shorter than its length field : %s", m_strName.c_str());
        return false;
      }
    }
    text.push_back('\0');
  } catch (const std::bad_alloc&) {
    RcWarn("memory allocation failure : %s", m_strName.c_str());
    return false;
  }
  // Only the body's length bytes are unscrambled; the appended zero is left as it is.
  Tolm::etx::Unscramble(parsed.form, parsed.key, reinterpret_cast<u8*>(text.data()),
                        parsed.length);
  m_Text = std::move(text);
  m_byKey = parsed.key;
  m_nLength = parsed.length;
  return true;
}

std::vector<u8> RcEtx::Serialize() const {
  std::vector<u8> bytes;
  // An empty text is written as a zero-length body, whatever m_nLength holds.
  Tolm::etx::BuildFile(m_Text.data(), m_Text.empty() ? 0 : m_nLength, m_byKey,
                       Tolm::etx::Form::kAdditive, &bytes);
  return bytes;
}

bool RcEtx::Save(FILE* file) {
  if (file == nullptr) return false;
  std::vector<u8> bytes = Serialize();
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool RcEtx::Save(plat::sys::File* handle) {
  if (handle == nullptr) return false;
  std::vector<u8> bytes = Serialize();
  return handle->Write(bytes.data(), bytes.size());
}

bool RcEtx::Save(const std::string& path) {
  if (path.empty()) return false;
  std::vector<u8> bytes = Serialize();
  return plat::sys::WriteWholeFile(path, bytes.data(), bytes.size());
}

// A null buffer is accepted only with a zero length, which gives a text holding just the
// terminator.
bool RcEtx::GetData(const char* buffer, unsigned length, unsigned char key) {
  if (buffer == nullptr && length > 0) return false;
  std::vector<char> text;
  try {
    text.assign(buffer, buffer + length);
    text.push_back('\0');
  } catch (const std::bad_alloc&) {
    RcWarn("memory allocation failure : %s", m_strName.c_str());
    return false;
  }
  m_Text = std::move(text);
  m_byKey = key;
  m_nLength = length;
  return true;
}

// Null after Reset or Destroy. Every successful load or GetData leaves at least the terminator.
char* RcEtx::GetStr() { return m_Text.empty() ? nullptr : m_Text.data(); }

void RcEtx::__Encode(unsigned char key, unsigned char* buffer, unsigned length) {
  Tolm::etx::Encode(key, buffer, length);
}

void RcEtx::__Decode(unsigned char key, unsigned char* buffer, unsigned length) {
  Tolm::etx::Decode(key, buffer, length);
}

void RcEtx::__Decode2(unsigned char key, unsigned char* buffer, unsigned length) {
  Tolm::etx::DecodeXor(key, buffer, length);
}
