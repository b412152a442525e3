/*
 * Treats one of the message's words as a float by copying its raw bits; an index at or past
 * kWordCount reads 0.0 and writes nothing.
 */
#include "Msg.h"

#include <cstring>

namespace Tolm {

static_assert(sizeof(r32) == sizeof(u32), "a float fills one word");

r32 Msg::GetFloat(unsigned word) const {
  r32 value = 0.0f;
  if (word < kWordCount) std::memcpy(&value, &m_dwWord[word], sizeof value);
  return value;
}

void Msg::SetFloat(unsigned word, r32 value) {
  if (word < kWordCount) std::memcpy(&m_dwWord[word], &value, sizeof value);
}

}  // namespace Tolm
