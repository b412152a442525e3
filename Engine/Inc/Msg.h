#pragma once
// The message record that engine objects pass over their channels: thirteen
// 32-bit words whose meaning sender and receiver agree on.
#include "TolmTypes.h"

namespace Tolm {

struct Msg {
  static constexpr unsigned kWordCount = 13;

  // Words that carry floats hold their bit pattern.
  r32 GetFloat(unsigned word) const;
  void SetFloat(unsigned word, r32 value);

  u32 m_dwWord[kWordCount] = {};
};

static_assert(sizeof(Msg) == 52, "a message is thirteen 32-bit words");

}  // namespace Tolm
