#pragma once
// The scrambled text container every engine text file is stored in (layout
// in EtxFormat.h). Loading gives the plain text followed by one zero byte;
// saving always writes the additive form. The text held stays plain.
#include <cstdio>
#include <string>
#include <vector>

#include "RcBase.h"
#include "TolmTypes.h"

namespace plat::sys {
class File;
}

class RcEtx : public RcBase {
 public:
  RcEtx();
  ~RcEtx() override;

  bool Create(void* param) override;
  void Destroy() override;
  void Reset() override;
  using RcBase::Load;
  using RcBase::Save;
  bool Load(FILE* file) override;
  // Enters the file's directory, reads it and comes back; an unopenable
  // file answers false without a message.
  bool Load(const std::string& path) override;
  bool Save(FILE* file) override;
  // Creates or replaces the file the path names, as the caller names it
  // (no directory change); the old file stays whole when writing fails.
  bool Save(const std::string& path) override;
  // The container from the file's current position on.
  virtual bool Load(plat::sys::File* handle);
  virtual bool Save(plat::sys::File* handle);

  // Replaces the text by a copy of `length` bytes and sets the key.
  bool GetData(const char* buffer, unsigned length, unsigned char key);
  // The plain text with its end zero; null while there is none. Valid until
  // the next load, GetData, Destroy or the destructor.
  char* GetStr();
  unsigned GetSize() const { return m_nLength; }
  unsigned GetKey() const { return m_byKey; }

 protected:
  static void __Encode(unsigned char key, unsigned char* buffer, unsigned length);
  static void __Decode(unsigned char key, unsigned char* buffer, unsigned length);
  static void __Decode2(unsigned char key, unsigned char* buffer, unsigned length);

 private:
  // Reads up to `size` bytes into `out`; fewer only at the end of the input.
  using ReadFn = size_t (*)(void* source, void* out, size_t size);
  bool ReadContainer(ReadFn read, void* source);
  // The whole container as it is written.
  std::vector<u8> Serialize() const;

  std::vector<char> m_Text;  // length bytes and the zero; empty: no text
  u8 m_byKey = 0;
  u32 m_nLength = 0;
};
