#pragma once
// The chat box the login and play modules share: one text line under the
// 3D view, scrolling with the configured speed and line limit. Only the
// first line's height differs between them.
#include "ChatBox.h"
#include "SvrEnv.h"

namespace game_chat {

constexpr u32 kChatBoxId = 1124;

inline _ChatBoxDesc Desc(plat::app::Window* parent, IConsole* console, float firstLineY) {
  const SvrEnv* env = SvrEnv::GetInst();
  _ChatBoxDesc desc;
  desc.fX = 10.0f;
  desc.fY = firstLineY;
  desc.dwColor = 0xFFFFCD21;
  desc.dwValue = static_cast<u32>(env->m_fScrollSpeed);
  desc.wCapacity = static_cast<u16>(env->m_nScrollLineLimit);
  desc.pParent = parent;
  desc.dwID = kChatBoxId;
  desc.nLeft = 200;
  desc.nTop = 550;
  desc.nRight = 600;
  desc.nBottom = 570;
  desc.pConOut = console;
  return desc;
}

}  // namespace game_chat
