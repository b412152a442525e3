#pragma once
// The chat line the interface tests open: across the bottom of an 800 x 600
// frame, eight lines of history, typed lines going to `out`.
#include "ChatBox.h"

inline _ChatBoxDesc ChatLineDesc(plat::app::Window* parent, IConsole* out) {
  _ChatBoxDesc desc;
  desc.pParent = parent;
  desc.dwID = 1124;
  desc.nLeft = 200;
  desc.nTop = 550;
  desc.nRight = 600;
  desc.nBottom = 570;
  desc.pConOut = out;
  desc.wCapacity = 8;
  return desc;
}
