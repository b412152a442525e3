#pragma once
// Server 14: keyboard and mouse questions for the engine and the game. It can
// be blocked (while a text field has the keyboard, say) so that game
// controls do not react; the cursor position is answered all the same.
// Ask it from the UI thread: the synchronous key state follows the input
// messages that thread's loop has taken.
#include <string>

#include "SvrBase.h"
#include "TimeTrigger.h"
#include "platform/win/window.h"

class SvrLInput : public SvrBase {
 public:
  static SvrLInput* GetInst();

  SvrLInput();
  ~SvrLInput() override;

  bool Create(void* param) override;
  void Destroy() override;

  // The top-left corner of the game's picture on the screen: the main
  // window's client area, below the developer menu bar when that shows.
  static plat::win::Point PictureOrigin();
  // The cursor relative to the picture's top-left corner: the point the
  // picture shows under it, and the one the windows' mouse messages carry.
  virtual plat::win::Point GetCursorPos();
  // True when the key of any character is down, each character read as a
  // virtual-key code (letters upper case, digits as digit characters).
  virtual bool IsKeyDn(const std::string& keys);
  // Whether the key is down as of the input messages taken so far.
  virtual bool IsKeyDn(unsigned vk);
  // Whether the key is down now or was pressed since the previous query of
  // it; writes the cursor position (as GetCursorPos) into `cursor` when given.
  // False while blocked, and then `cursor` is left alone.
  virtual bool GetKeyState(unsigned vk, plat::win::Point* cursor);
  // Forgets every key's state, as if nothing were held.
  virtual void ClearKeyState();

  void SetBlock(bool block) { m_bBlock = block; }
  bool IsEnable() const { return !m_bBlock; }

 private:
  bool m_bBlock = false;
  TimeTrigger m_Trigger;  // kept for the game; the server itself does not use it
};
