#include "StatusView.h"

#include "character/CharStatus.h"

StatusView StatusView::Of(const std::string& name, const CharStatus& status, u32 attackMin, u32 attackMax) {
  StatusView view;
  view.strName = name;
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
  view.dwAttackMin = attackMin;
  view.dwAttackMax = attackMax;
  view.dwMagicValue = status.GetClassBonus();
  for (int i = 0; i < 4; ++i) view.byValue[i] = status.byValue[i];
  return view;
}
