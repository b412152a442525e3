#pragma once
// The values the status window shows, taken from the own character.
#include <string>

#include "TolmTypes.h"

class EntChar;

struct StatusView {
  std::string strName;
  u32 dwClass = 0;
  u32 dwLevel = 0;
  u32 dwExp = 0;
  u32 dwNextExp = 0;
  // The four attributes in the window's order: kinds 1, 3, 2 and 4.
  u32 dwAttr[4] = {};
  u32 dwFreePoints = 0;
  u32 dwHP = 0;
  u32 dwMP = 0;
  u32 dwThird = 0;
  u32 dwAfterThird = 0;
  u32 dwAttackMin = 0;
  u32 dwAttackMax = 0;
  u32 dwMagicValue = 0;
  u8 byValue[4] = {};

  // The character's values as the window shows them.
  static StatusView Of(EntChar& character);
};
