/*
 * Copies the character's status into the window's values: experience and the four attributes from
 * dwValue in order, next experience from dwValue3, the pools from HP and dwStat, and the attack
 * range from the character.
 */
#include "StatusView.h"

#include "character/EntChar.h"

StatusView StatusView::Of(EntChar& character) {
  const CharStatus& status = character.GetStatus();
  StatusView view;
  view.strName = character.GetName();
  view.dwClass = status.byClass;
  view.dwLevel = status.wLevel;
  view.dwExp = status.dwValue[0];
  view.dwNextExp = status.dwValue3[1];
  for (int i = 0; i < 4; ++i) view.dwAttr[i] = status.dwValue[1 + i];
  view.dwFreePoints = status.byValue0;
  view.dwHP = status.HP;
  view.dwMP = status.dwStat[0];
  view.dwThird = status.dwStat[1];
  view.dwAfterThird = status.dwStat[2];
  character.GetDamageRange(&view.dwAttackMin, &view.dwAttackMax);
  view.dwMagicValue = status.GetClassBonus();
  for (int i = 0; i < 4; ++i) view.byValue[i] = status.byValue[i];
  return view;
}
