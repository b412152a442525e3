#pragma once
// The play logic with a small world entered the way the server brings one
// in: the own character (1002, "Mirelle") by its shape and the entry
// confirmation, another player (2001, "Tobin") by its shape reply and two
// NPCs by their appearance, standing in the demo village.
#include <string>

#include "DemoLevels.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "MgrRc.h"
#include "PlayLogicFixture.h"
#include "PsrCd.h"
#include "PsrIni.h"
#include "catalogue/EffectDic.h"
#include "catalogue/ItemDic.h"
#include "catalogue/MagicDic.h"
#include "character/EntChar.h"

// The shared game data the login module would hand to play, loaded from
// the demo data set: character descriptions and figures, effects, items
// and magic.
struct PlayGameData {
  PsrIni chDesc, dynEff, magicDesc;
  PsrCd pc, npc;
  ItemDic items;
  EffectDic effects;
  MagicDic magic;

  void Load() {
    ASSERT_TRUE(chDesc.Load("/Rc/Locale/ChDesc0.ini"));
    ASSERT_TRUE(dynEff.Load("/Rc/DynamicEffect.ini"));
    ASSERT_TRUE(pc.Load("/Rc/PC.cd"));
    ASSERT_TRUE(npc.Load("/Rc/NPC.cd"));
    ASSERT_TRUE(items.Create(const_cast<char*>("/Rc/Locale/ItemDesc0.ini")));
    ASSERT_TRUE(effects.Load());
    ASSERT_TRUE(magicDesc.Load("/Rc/Locale/MagicDesc0.ini"));
    ASSERT_TRUE(magic.Load(&magicDesc));
  }
  void HandTo(L003_Map& play) {
    play.SetPsrCd(0, &pc);
    play.SetPsrCd(1, &npc);
    play.SetChDesc(&chDesc);
    play.SetDynEffIni(&dynEff);
    play.SetItemDic(&items);
    play.SetEffectDic(&effects);
    play.SetMagicDesc(&magicDesc);
    play.SetMagicDic(&magic);
  }
  void Free() {
    items.Destroy();
    MgrRc::GetInst()->RemoveGp(ItemDic::kGroup);
  }
};

class CharsTest : public PlayLogicFixture {
 protected:
  static constexpr u32 kOwn = 1002;
  static constexpr u32 kOther = 2001;
  static constexpr u32 kNpcA = 0x00010001;
  static constexpr u32 kNpcB = 0x00010002;
  static constexpr float kX = 360.0f, kY = 8.0f, kZ = 215.0f;

  void SetUp() override {
    PlayLogicFixture::SetUp();
    CopyDemoData({"Rc/PC.cd", "Rc/NPC.cd", "Rc/PC.td", "Rc/Ch", "Rc/Mdl", "Rc/Tex", "Rc/Item", "Rc/DynamicEffect.ini",
                  "Rc/EffectDesc.ini"});
    SvrEnv::GetInst()->m_nInitLevel = -1;
    // Without the program's configuration the system messages are not read
    // yet; the first reading keeps its numbers for the whole run.
    if (SvrEnv::GetInst()->GetSysMsg(0).empty()) SvrEnv::GetInst()->SetSysMsg(nullptr, 0);
    data_.Load();
  }
  void TearDown() override {
    play_.reset();
    data_.Free();
    PlayLogicFixture::TearDown();
  }
  void BeforeCreate(L003_Map& play) override { data_.HandTo(play); }

  void ShapeOwn(u16 map = demo_levels::kVillageMap, u8 shape1 = 4, u8 shape2 = 2, const char* name = "Mirelle") {
    play_->OnProtocolCharacterShapeData(kOwn, shape1, shape2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, map, kX, kY, kZ, name);
  }
  // The shape reply of another player: shape bytes 1 and 3 as given.
  void ShapeOther(u32 id, u8 result = 0, u8 shape1 = 0, u8 shape3 = 1, u8 conditions = 0,
                  const char* name = "Tobin") {
    play_->OnProtocolMainInterfaceUserShape(result, id, shape1, 2, shape3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, kX + 22.0f, kY, kZ + 6.0f, conditions, name);
  }
  void Appear(u32 key, float x, float z, u16 hp = 80, u8 conditions = 0) {
    play_->OnProtocolNPCAppear(key, 0, x, z, hp, conditions);
  }
  // The whole small world, entered afresh (the lists start empty).
  void EnterWorld() {
    ShapeOwn();
    play_->OnProtocolMainInterfaceEnter(kOwn, kX, kY, kZ);
    ShapeOther(kOther);
    Appear(kNpcA, 336.0f, 229.0f);
    Appear(kNpcB, 390.0f, 195.0f);
  }

  EntChar* Player(u32 id) const { return static_cast<EntChar*>(play_->GetPlayers().Find(id)); }
  EntChar* Npc(u32 key) const { return static_cast<EntChar*>(play_->GetNpcs().Find(key)); }
  size_t Players() const { return play_->GetPlayers().GetSize(); }
  size_t Npcs() const { return play_->GetNpcs().GetSize(); }
  // The chat box's newest line.
  std::string NewestChat() const {
    Dwarf_T row;
    play_->GetChatBox().GetConsole().GetText(0, &row);
    return row.GetText() != nullptr ? row.GetText() : "";
  }
  bool WindowActive(u32 id) const {
    const Dwarf_W* window = play_->GetInterface().Get_Wnd(id);
    return window != nullptr && window->IsActive();
  }
  static bool IsDead(EntChar* character) { return character->GetAni().IsState("Dead"); }

  PlayGameData data_;
};
