#pragma once
// What a character carries and wears: four bag slots (bag 0 holds the worn
// items at the position of their item type, bags 1 to 3 carry items), the
// worn items by type, the default look items shown where nothing is worn,
// and the character's composite texture with the worn texture pieces.
//
// Ownership: the bag containers own their contents; the default look items
// are owned here. Every worn and look pointer merely refers to one of those,
// and an item leaving bag 0 is forgotten by all of them before anyone can
// delete it.
#include <array>
#include <memory>
#include <vector>

#include "TolmTypes.h"

class CharHost;
class ChSkin;
class EntItem;
class ItemDic;
class PsrTd;
class RcTex;

class CharEquip {
 public:
  static constexpr u8 kBagCount = 4;
  static constexpr u8 kDefaultLooks = 5;
  static constexpr u16 kTypeWeapon = 1;
  static constexpr u16 kTypeContainer = 12;

  explicit CharEquip(CharHost* owner) : m_pOwner(owner) {}
  CharEquip(const CharEquip&) = delete;
  CharEquip& operator=(const CharEquip&) = delete;
  virtual ~CharEquip();

  void Init(ItemDic* itemDic, RcTex* compositeTex, PsrTd* texDesc);
  static u16 WornPosition(u16 itemType);

  // Bags.
  EntItem* GetBag(u8 n) const;
  EntItem* CreateBag(u16 type, u16 id);
  EntItem* CreateBagAt(u8 n, u16 type, u16 id);
  // Puts the item into the bag: on success `item` is released (the bag owns
  // it, or a stack took it and it is freed) and the holder is answered; on
  // failure null, and the caller keeps `item`.
  EntItem* AddItem(u8 bag, std::unique_ptr<EntItem>& item);
  EntItem* InsertItem(u8 bag, u8 position, std::unique_ptr<EntItem>& item);
  EntItem* NewItem(u8 bag, u16 type, u16 id, u16 index, u32 rare, u8 rareFlag);
  // Takes an item out (owned by the caller). When only part of a stack is
  // taken, `rest` (optional) receives the stack that stays behind.
  std::unique_ptr<EntItem> TakeItemAt(u8 bag, u32 n, u8 count, EntItem** rest = nullptr);
  std::unique_ptr<EntItem> TakeItem(u8 bag, u16 type, u16 id, u16 index, u8 count, EntItem** rest = nullptr);
  std::unique_ptr<EntItem> TakeItemByIndex(u8 bag, u16 index, u8 count, EntItem** rest = nullptr);
  EntItem* FindItem(u8 bag, u32 position) const;
  EntItem* FindItemByIndex(u8 bag, u16 index) const;
  u32 CountUsedBags() const;

  // Worn items and look.
  void Equip(EntItem* item, bool on);
  EntItem* SetDefaultLook(u8 which, u16 id);
  void ClearDefaultLook(u8 which);
  EntItem* GetWeapon() const { return m_pWeapon; }
  EntItem* GetWorn(u16 itemType) const;
  EntItem* GetLook(u16 itemType) const;
  RcTex* GetCompositeTex() const { return m_pCompositeTex; }
  // Whether the body (its look or the worn body) has painted its pieces onto
  // the composite texture: until then the texture is blank where the body
  // goes, and the skin's own texture shows the figure.
  bool IsCompositePainted() const { return m_bCompositePainted; }
  void SetShowHeld(bool on) { m_byShowHeld = on ? 1 : 0; }
  bool IsShowHeld() const { return m_byShowHeld != 0; }
  void SetEffUpdate(bool on);
  void SetColour(u32 colour) { m_dwColour = colour; }
  u32 GetColour() const { return m_dwColour; }
  // Whether any piece of the item's picture was painted.
  bool ApplyTexture(ChSkin* skin, EntItem* item);
  void Render(float elapsed);
  void RenderEffects(float elapsed);

 private:
  std::unique_ptr<EntItem> TakeFrom(u8 bag, int slot, u8 count, EntItem** rest);
  // Drops every worn and look pointer to the item (it leaves bag 0).
  void Forget(const EntItem* item);
  EntItem** LookRef(u16 itemType);
  EntItem* DefaultLookOf(u16 itemType) const;
  void ReapplyLook(u16 itemType);
  void AfterBag0Change(EntItem* item, bool on);
  void RenderWorn(EntItem* item, u16 t, u16 s, float elapsed);
  void RenderLayered(EntItem* item, u16 cls, u16 gender, float elapsed);

  CharHost* m_pOwner;
  ItemDic* m_pItemDic = nullptr;
  PsrTd* m_pTexDesc = nullptr;
  std::vector<std::unique_ptr<EntItem>> m_Bags;
  EntItem* m_pHelm = nullptr;
  EntItem* m_pWeapon = nullptr;
  EntItem* m_pShield = nullptr;
  EntItem* m_pBody = nullptr;
  EntItem* m_pHeadgear = nullptr;
  EntItem* m_pItem7 = nullptr;
  EntItem* m_pItem9 = nullptr;
  EntItem* m_pItem11 = nullptr;
  EntItem* m_pLook3 = nullptr;
  EntItem* m_pLook4 = nullptr;
  EntItem* m_pLook6 = nullptr;
  EntItem* m_pLook15 = nullptr;
  EntItem* m_pFallbackWeapon = nullptr;
  // Default looks: 0 type 4, 1 type 6, 2 type 15, 3 type 1 (the bare hand), 4 type 3.
  std::array<std::unique_ptr<EntItem>, kDefaultLooks> m_DefaultLooks;
  u8 m_byShowHeld = 1;
  RcTex* m_pCompositeTex = nullptr;
  bool m_bCompositePainted = false;
  u32 m_dwColour = 0xFFFFFFFF;
};
