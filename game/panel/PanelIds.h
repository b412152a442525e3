#pragma once
// Id tests and small helpers of the play layout that the panels and the
// play logic's window callbacks share. Bounds are inclusive.
#include <string>

#include "TolmTypes.h"

namespace panel_ids {

inline constexpr u32 kFirstEquipSlot = 2011;
inline constexpr u32 kLastEquipSlot = 2019;
inline constexpr u16 kNoSlot = 0xFFFF;
inline constexpr u16 kNoPage = 0xFFFF;
inline constexpr u32 kFirstBagSlot = 2111;
inline constexpr u32 kLootWindow = 700;
inline constexpr u32 kPartyInviteWindow = 5901;
inline constexpr u32 kPlayerMenu = 9600;

inline bool Within(u32 id, u32 first, u32 last) { return id >= first && id <= last; }

bool IsBagTab(u32 id);
bool IsShopBagTab(u32 id);
bool IsBagSlot(u32 id);
bool IsEquipSlot(u32 id);
bool IsInvenSlot(u32 id);
bool IsHelpButton(u32 id);
bool IsMenuTab(u32 id);
bool IsMenuButton(u32 id);
bool IsBookSlot(u32 id);

inline u32 IdOffset(u32 base, u32 id) { return id - base; }
// The equipment slot index (kFirstEquipSlot + index) that holds an item of
// the kind; kNoSlot for kinds that are not worn in a slot.
u16 EquipSlotOfKind(u16 kind);
// The magic book page of a magic element's value; kNoPage for others.
u16 BookPage(u32 element);
// "/Rc/Locale/<name><lang>.ini".
std::string LocaleIniName(const char* name, int lang);
// The "ChDesc" section of a character's class number.
std::string ClassSection(u32 cls);
// The catalogue section of a magic: "Magic_<id>_0".
std::string MagicSection(u32 magic);

}  // namespace panel_ids
