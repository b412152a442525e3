// The character's look: the values of a shape message, the description
// section of its kind, and the items other characters are seen wearing.
#include <memory>

#include "EntChar.h"
#include "EntItem.h"
#include "PsrIni.h"
#include "catalogue/ItemDic.h"
#include "logic/IGameData.h"

namespace {

// Default-look slot that NPCs set to 0; players fill the same slot with the 0 in their defaults
// list.
constexpr u8 kBareHandLook = 3;
constexpr u32 kFullAlpha = 255;

// Gives the fallback when there is no description or the key cannot be read.
int ReadInt(PsrIni* desc, const std::string& section, const char* key, int fallback) {
  int value = fallback;
  if (desc == nullptr || !desc->GetValueInt(value, section, key)) return fallback;
  return value;
}

// Gives an empty string when there is no description; whether GetValueString succeeded is not
// checked.
std::string ReadText(PsrIni* desc, const std::string& section, const char* key) {
  std::string value;
  if (desc != nullptr) desc->GetValueString(value, section, key);
  return value;
}

// Any value outside 1..65535 becomes 0, so missing or bad ids read as no item. For example 12
// stays 12, while -5 and 70000 both give 0.
u16 ToU16(int value) { return value > 0 && value <= 0xFFFF ? static_cast<u16>(value) : 0; }

// The skeleton set of a weapon; the bare hand's for an id the catalogue lacks.
u16 WeaponBoneChoice(IGameData* data, u16 id) {
  // With no game data or no item dictionary the choice is also 0.
  ItemDic* dic = data != nullptr ? data->GetItemDic() : nullptr;
  return dic != nullptr ? ToU16(dic->GetWeaponParm0(id)) : 0;
}

}  // namespace

// Packs the 13 look values and look13 into the 14 status values before building the NPC or player
// look. TakeVolumes runs only after that look and the speeds have been set.
void EntChar::SetLook(u8 gender, const CharLookValues& look, u8 cls, u16 look13) {
  std::array<u16, 14> values{};
  for (size_t i = 0; i < look.look.size(); ++i) values[i] = look.look[i];
  values[13] = look13;
  m_Status.SetLook(gender, values);
  m_Status.SetClass(cls);
  if (IsNpc()) {
    SetUpNpcLook();
  } else {
    SetUpPlayerLook(look, look13, IsMine());
    // For example cls 2 reads the section "Class_2_0". NPCs read their kind's section inside
    // SetUpNpcLook instead.
    ReadSection("Class_" + std::to_string(cls) + "_0");
  }
  TakeVolumes();
}

void EntChar::SetUpNpcLook() {
  const std::string section = GetRcCgName(static_cast<u16>(m_dwType), static_cast<u16>(m_dwSubType));
  // Parm0 of the kind's section gives the gender byte, 0 when the key is absent.
  m_byFirstValue = static_cast<u8>(ReadInt(m_pDesc, section, "Parm0", 0));
  m_Ani.SetGender(m_byFirstValue);
  m_Equip.SetDefaultLook(kBareHandLook, 0);
  const char* wornKeys[] = {"DL_Helm", "DL_Weapon", "DL_Shield"};
  for (u16 type = 0; type < 3; ++type) {
    // Helm, weapon and shield are item types 0, 1 and 2. A missing key gives id 0.
    const u16 id = ToU16(ReadInt(m_pDesc, section, wornKeys[type], 0));
    m_Equip.NewItem(0, type, id, 0, 0, 1);
  }
  const int alpha = ReadInt(m_pDesc, section, "Alpha", 0);
  // An alpha strictly between 0 and 255 is kept, for example 128. Values of 0, 255, 300 or a
  // missing key give full alpha.
  m_Ani.SetAlpha(static_cast<u8>(alpha > 0 && alpha < 255 ? static_cast<u32>(alpha) : kFullAlpha));
  m_pNpcMainBV = m_Ani.GetMainBV();
  m_Effect.SetIdleEff(static_cast<u32>(ReadInt(m_pDesc, section, "IdleEff", 0)));
  m_Effect.SetMoveEff(static_cast<u32>(ReadInt(m_pDesc, section, "MoveEff", 0)));
  ReadSection(section);
}

// Only other players take their skeleton set from the weapon in look slot 7 and get worn items
// built here.
void EntChar::SetUpPlayerLook(const CharLookValues& look, u16 look13, bool own) {
  const std::array<u16, 13>& l = look.look;
  const std::array<u32, 9>& r = look.rare;
  m_byFirstValue = m_Status.byGender;
  m_Ani.SetGender(m_Status.byGender);
  m_Ani.SetSkinChoice(m_Status.byClass);
  if (!own) m_Ani.SetBoneChoice(WeaponBoneChoice(m_pGameData, l[7]));
  const u16 defaults[CharEquip::kDefaultLooks] = {l[3], l[4], look13, 0, l[0]};
  for (u8 i = 0; i < CharEquip::kDefaultLooks; ++i) m_Equip.SetDefaultLook(i, defaults[i]);
  m_Ani.SetAlpha(static_cast<u8>(kFullAlpha));
  // The own character's worn items come with its inventory.
  if (own) return;
  struct Worn {
    u16 type, lookIndex, index, rareIndex;
  };
  // Each entry gives the item type, the look slot holding its id, the equip index and the rare
  // slot. For example {7, 6, 2, 2} puts l[6] as type 7 at index 2 with rare value r[2].
  static constexpr Worn kWorn[] = {{5, 5, 1, 1}, {7, 6, 2, 2}, {8, 9, 3, 5},
                                   {0, 2, 4, 0}, {1, 7, 8, 3}, {2, 8, 2, 4}};
  for (const Worn& w : kWorn) m_Equip.NewItem(0, w.type, l[w.lookIndex], w.index, r[w.rareIndex], 1);
}

// Speeds the section lacks keep the movement's defaults.
void EntChar::ReadSection(const std::string& section) {
  m_Move.SetSpeeds(static_cast<float>(ReadInt(m_pDesc, section, "WalkSpeed", kDefaultWalkSpeed)),
                   static_cast<float>(ReadInt(m_pDesc, section, "RunSpeed", kDefaultRunSpeed)),
                   static_cast<float>(ReadInt(m_pDesc, section, "Chase", kDefaultChaseSpeed)));
  m_strAttackSound = ReadText(m_pDesc, section, "AttackSound");
  m_strDeadSound = ReadText(m_pDesc, section, "DeadSound");
}

bool EntChar::IsOtherPlayer() const { return IsPlayer() && !IsMine(); }

// The status always records the look. Item models and the skeleton change only for other players.
void EntChar::EquipLook(u16 type, u16 id, u16 index, u32 rare, u8 rareFlag) {
  m_Status.SetLookItem(type, id);
  if (!IsOtherPlayer()) return;
  m_Equip.NewItem(0, type, id, index, rare, rareFlag);
  if (type == CharEquip::kTypeWeapon) m_Ani.SetBoneChoice(WeaponBoneChoice(m_pGameData, id));
}

void EntChar::UnequipLook(u16 type, u16 id, u16 index) {
  m_Status.SetLookItem(type, 0);
  if (!IsOtherPlayer()) return;
  // The taken item is owned by the unique_ptr and destroyed when the method returns.
  std::unique_ptr<EntItem> item = m_Equip.TakeItem(0, type, id, index, 1);
  if (type == CharEquip::kTypeWeapon) m_Ani.SetBoneChoice(WeaponBoneChoice(m_pGameData, 0));
}
