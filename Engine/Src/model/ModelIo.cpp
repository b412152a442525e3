/*
 * Implements the fixed 20-byte name fields, the rewind that keeps a failure set, and the refusal
 * warning shared by the model loaders.
 */
#include "model/ModelIo.h"

#include <cstring>

#include "Kernel.h"
#include "StrHelpers.h"

namespace Tolm::model_io {

bool ReadName(ByteCursor& cursor, std::string* name) {
  char field[kNameField];
  if (!cursor.Read(field, sizeof field)) return false;
  const void* end = std::memchr(field, '\0', sizeof field);
  const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - field) : sizeof field;
  name->assign(field, length);
  return true;
}

bool WriteName(ByteCursor& cursor, const std::string& name) {
  char field[kNameField] = {};
  // A name of exactly 20 bytes fills the field with no NUL, and ReadName reads it back whole.
  std::memcpy(field, name.data(), name.size() < sizeof field ? name.size() : sizeof field);
  return cursor.Write(field, sizeof field);
}

void Rewind(ByteCursor& cursor, size_t position) {
  // The failure is cleared first so that Seek can move the cursor; the over-long Skip then sets it
  // again.
  cursor.ClearFailure();
  cursor.Seek(position);
  cursor.Skip(cursor.Remaining() + 1);  // refused: only marks the failure again
}

void Refuse(const char* what, const std::string& name) {
  Kernel::WarningError(MakeFS("%s : %s", what, name.c_str()).c_str());
}

}  // namespace Tolm::model_io
