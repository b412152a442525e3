#pragma once
// Shared pieces of the model formats: fixed name fields, saving a record to
// a stdio file through its cursor form, and the warning a refused file gives.
#include <cstdio>
#include <string>
#include <vector>

#include "ByteCursor.h"
#include "TolmTypes.h"

namespace Tolm::model_io {

constexpr size_t kNameField = 20;

// The bytes before the first NUL (all 20 when there is none); false when cut short.
bool ReadName(ByteCursor& cursor, std::string* name);
// NUL-padded; a longer name is cut to the field.
bool WriteName(ByteCursor& cursor, const std::string& name);

// Whether `count` records of `size` bytes can still follow in the cursor:
// checked before anything is allocated for them.
inline bool Fits(const ByteCursor& cursor, size_t count, size_t size) {
  return size == 0 || count <= cursor.Remaining() / size;
}

// Back to `position` after a record could not be read whole; the cursor
// stays failed, so a reader checking once at the end still sees it.
void Rewind(ByteCursor& cursor, size_t position);

// Writes what `save` puts into a byte vector, whole or not at all.
template <class SaveFn>
bool SaveToFile(std::FILE* file, SaveFn save) {
  std::vector<u8> bytes;
  ByteCursor out(bytes);
  if (!save(out)) return false;
  return file != nullptr && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
}

// "<what> : <name>" through the engine's warning.
void Refuse(const char* what, const std::string& name);

}  // namespace Tolm::model_io
