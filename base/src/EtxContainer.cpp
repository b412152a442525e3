/*
 * Reads and builds text containers whose body is scrambled in one of two forms, chosen by the tag:
 * additive or XOR. The header holds the tag, a reserved byte, a key byte and a u32 length, and the
 * body follows. Each body byte uses a running key that starts at the header's key and advances by
 * kKeyStep per byte, modulo 256.
 */
#include "base/EtxContainer.h"

#include <cstring>

#include "base/ByteCursor.h"

namespace base::etx {

using u8 = std::uint8_t;

void Encode(u8 key, u8* data, std::size_t length) {
  // With a start key of 3, a plain byte 5 is stored as 8; the next byte's key is 3 plus kKeyStep.
  for (std::size_t i = 0; i < length; ++i, key = static_cast<u8>(key + kKeyStep)) {
    data[i] = static_cast<u8>(data[i] + key);
  }
}

void Decode(u8 key, u8* data, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i, key = static_cast<u8>(key + kKeyStep)) {
    data[i] = static_cast<u8>(data[i] - key);
  }
}

// XOR undoes itself, so this one loop serves both scrambling and unscrambling.
void DecodeXor(u8 key, u8* data, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i, key = static_cast<u8>(key + kKeyStep)) {
    data[i] = static_cast<u8>(data[i] ^ key);
  }
}

void Scramble(Form form, u8 key, u8* data, std::size_t length) {
  if (form == Form::kAdditive) {
    Encode(key, data, length);
  } else {
    // The XOR form uses the same loop in both directions.
    DecodeXor(key, data, length);
  }
}

void Unscramble(Form form, u8 key, u8* data, std::size_t length) {
  if (form == Form::kAdditive) {
    Decode(key, data, length);
  } else {
    DecodeXor(key, data, length);
  }
}

// Compares kTagSize bytes, so the caller must have that many; on false, *form is left untouched.
bool FormOfTag(const u8* tag, Form* form) {
  if (std::memcmp(tag, kTagAdditive, kTagSize) == 0) {
    *form = Form::kAdditive;
    return true;
  }
  if (std::memcmp(tag, kTagXor, kTagSize) == 0) {
    *form = Form::kXor;
    return true;
  }
  return false;
}

bool ParseHeader(const u8* bytes, Header* header) {
  if (!FormOfTag(bytes, &header->form)) return false;
  // Precondition: bytes holds a whole header of kHeaderSize bytes.
  ByteCursor fields(bytes + kTagSize, kHeaderSize - kTagSize);
  fields.Skip(1);  // reserved
  fields.ReadU8(&header->key);
  fields.ReadU32(&header->length);
  return true;
}

Problem ReadFile(const u8* bytes, std::size_t size, std::vector<u8>* plain, Header* header) {
  // The size is checked before the tag is compared, so the compare never reads past the input.
  if (size < kTagSize || !FormOfTag(bytes, &header->form)) return Problem::kNoTag;
  if (size < kHeaderSize) return Problem::kShortHeader;
  ParseHeader(bytes, header);
  ByteCursor body(bytes + kHeaderSize, size - kHeaderSize);
  // On a short body, plain is left as it was; any bytes after the body are ignored.
  if (header->length > body.Remaining()) return Problem::kShortBody;
  plain->assign(body.Current(), body.Current() + header->length);
  Unscramble(header->form, header->key, plain->data(), plain->size());
  return Problem::kNone;
}

bool BuildFile(const void* text, std::size_t length, u8 key, Form form, std::vector<u8>* out) {
  if (length > 0xFFFFFFFFu) return false;
  out->clear();
  ByteCursor file(*out);
  file.Write(form == Form::kAdditive ? kTagAdditive : kTagXor, kTagSize);
  file.WriteU8(0);
  file.WriteU8(key);
  file.WriteU32(static_cast<std::uint32_t>(length));
  file.Write(text, length);
  // Scrambled in place after all the writes, because writing can reallocate the vector.
  Scramble(form, key, out->data() + kHeaderSize, length);
  return !file.Failed();
}

}  // namespace base::etx
