#pragma once
// The play logic in the demo village for the battle tests: the shared game
// data loaded as the login loads it, the own character entered, and NPCs
// and other players placed by the server's messages. The recording device
// draws unless a fixture asks for OpenGL.
#include <memory>
#include <string>

#include "KernelTestDir.h"
#include "platform/app/frame_window.h"
#include "play/L003_Map.h"

class EffectDic;
class EntChar;
class ItemDic;
class MagicDic;
class PsrCd;
class PsrIni;

class BattleWorldTest : public KernelTestDir {
 protected:
  static constexpr u32 kOwnId = 1002;
  static constexpr const char* kOwnName = "Mirelle";
  static constexpr float kOwnX = 360.0f;
  static constexpr float kOwnZ = 215.0f;
  static constexpr u32 kWolf = 1;  // the demo's NPC kind "Grey Wolf"

  explicit BattleWorldTest(bool openGl = false);
  ~BattleWorldTest() override;
  void SetUp() override;
  void TearDown() override;
  // After the engine starts and before play is entered; after play is left
  // and before the engine stops.
  virtual void BeforeEnter() {}
  virtual void AfterLeave() {}

  // A live NPC of the kind at (x, z) on the ground.
  EntChar* AddNpc(u32 id, u32 kind, float x, float z);
  // Another player's live character at (x, z) on the ground.
  EntChar* AddPlayer(u32 id, const char* name, float x, float z);
  // One pass of the play logic after `ms` of the fake clock.
  void Pass(u32 ms);
  // The newest line of the chat box's console and its colour.
  std::string NewestChatLine(u32* colour = nullptr);
  size_t ChatLineCount();
  // A weapon of the demo catalogue worn by the character; taken off and
  // freed with the fixture. `range` is what the server's item detail gives.
  EntItem* Wield(EntChar* character, u16 id, u16 range);

  plat::app::FrameWindow frame_;
  std::unique_ptr<L003_Map> play_;
  EntChar* own_ = nullptr;

 private:
  struct Shared;
  bool openGl_;
  std::unique_ptr<Shared> shared_;
  int initLevel_ = 0;
};
