#pragma once
// The special character id of the whole run: a character with it is exempt
// from the attack and magic-target rules and carries the peaceful mark.
#include "TolmTypes.h"

class MyCharID {
 public:
  static constexpr u32 SpecialCharID = 4183;

  static const MyCharID& GetInst() {
    static const MyCharID instance;
    return instance;
  }
  u32 GetSpecialCharID() const { return m_dwSpecialCharID; }

 private:
  MyCharID() = default;
  u32 m_dwSpecialCharID = SpecialCharID;
};
