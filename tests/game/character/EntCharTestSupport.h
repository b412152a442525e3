#pragma once
// The game data a character is created from, written into the test
// directory: the demo figure (every motion skeleton, skins, texture, the
// player and NPC descriptions), a character description table, an item
// catalogue with weapons, an effect catalogue, magic, and a small texture
// pool; and characters made from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ConfigTestSupport.h"
#include "PoolTex.h"
#include "PsrCd.h"
#include "PsrIni.h"
#include "character/EntChar.h"
#include "character/MotionState.h"
#include "catalogue/EffectDic.h"
#include "catalogue/ItemDic.h"
#include "catalogue/MagicDic.h"
#include "logic/IGameData.h"

class TestGameData : public IGameData {
 public:
  virtual ~TestGameData() = default;
  PsrCd* GetPsrCd(u32 index) override { return index == 0 ? pc : index == 1 ? npc : nullptr; }
  PsrTd* GetPsrTd(u32) override { return nullptr; }
  PsrIni* GetDynEffIni() override { return &dynEff; }
  MotionTable* GetMotionTable() override { return &motions; }
  ItemDic* GetItemDic() override { return &items; }
  EffectDic* GetEffectDic() override { return &effects; }
  MagicDic* GetMagicDic() override { return &magic; }
  PoolTex* GetPoolTex() override { return &pool; }
  RcTex* GetTexPool() override { return pool.GetPool(); }
  void ShowTargetGauge(bool show, EntChar* target) override { gauges.emplace_back(show, target); }
  Level* GetLevel() override { return nullptr; }

  PsrCd pcDesc;
  PsrCd npcDesc;
  PsrCd* pc = &pcDesc;
  PsrCd* npc = &npcDesc;
  PsrIni dynEff;
  PsrIni chDesc;
  PsrIni magicDesc;
  MotionTable motions;
  ItemDic items;
  EffectDic effects;
  MagicDic magic;
  PoolTex pool;
  std::vector<std::pair<bool, EntChar*>> gauges;
};

// Textures in the test pool.
inline constexpr u8 kEntCharPoolSize = 2;

// Writes the game data files into the working directory, loads them, and
// makes a created character (Create must succeed).
void WriteEntCharGameData();
void LoadEntCharGameData(TestGameData& data);
void FreeEntCharGameData(TestGameData& data);
std::unique_ptr<EntChar> MakeEntChar(TestGameData& data, u32 type, u32 subType);

class EntCharTest : public EngineTest {
 protected:
  // Item ids of the test catalogue's weapons (type 1).
  static constexpr u16 kSword = 65;
  static constexpr u16 kBow = 64;
  static constexpr u16 kFlail = 66;
  static constexpr u16 kStaff = 5;  // leaves no impact effect
  static constexpr u16 kSwordBones = 2;  // its skeleton set
  // Magic of the test dictionary.
  static constexpr u32 kBolt = 1;
  static constexpr u32 kDuelMagic = 2;   // may hit players

  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<EntChar> Make(u32 type, u32 subType) { return MakeEntChar(data, type, subType); }
  // A player character set up as another player, class 1, wearing `weapon` (0: none).
  std::unique_ptr<EntChar> MakePlayer(u16 weapon = 0);
  // An NPC of the kind set up as it enters.
  std::unique_ptr<EntChar> MakeNpc(u32 kind, u32 hp = 100);

  std::unique_ptr<TestGameData> owned_ = std::make_unique<TestGameData>();
  TestGameData& data = *owned_;
};
