/*
 * Keeps a character's bags, the items it wears and the look items shown in their place, and paints
 * worn pictures onto the composite texture. An item enters bag 0 through InsertItem, and AddItem
 * routes it there at the WornPosition of its type. The previous occupant is unequipped and
 * forgotten, then the new item is equipped, and a weapon picks the bone set. Taking an item out of
 * bag 0 runs the same steps in reverse while the container still holds it. Equip keeps the worn
 * and look pointers and calls ApplyTexture, which copies the item's listed texture pieces into the
 * composite texture; Render draws the worn items at the owner's link bones.
 */
#include "CharEquip.h"

#include <algorithm>

#include "ChSkin.h"
#include "CharAni.h"
#include "CharHost.h"
#include "EntItem.h"
#include "PsrTd.h"
#include "RcTex.h"
#include "TexInfo.h"
#include "catalogue/ItemDic.h"

namespace {

// Index n holds the item type of default look n. SetDefaultLook creates its item with this type
// and DefaultLookOf searches it, so entry 3 (type 1) is the bare hand that Forget falls back to.
constexpr u16 kDefaultLookTypes[CharEquip::kDefaultLooks] = {4, 6, 15, 1, 3};
// The body type: Equip takes its picture from the body item, or from the type 4 look once the body
// is taken off.
constexpr u16 kTypeBody = 5;

// Null without an owner, and ApplyTexture then paints nothing.
ChSkin* CurrentSkin(CharHost* owner) { return owner != nullptr ? owner->GetAni().GetSkin() : nullptr; }

}  // namespace

CharEquip::~CharEquip() = default;

// Every default look is dropped, with every look or weapon pointer at it cleared, before the bags
// are sized. Calling resize again at the same size keeps bags that already exist.
void CharEquip::Init(ItemDic* itemDic, RcTex* compositeTex, PsrTd* texDesc) {
  m_pItemDic = itemDic;
  m_pCompositeTex = compositeTex;
  m_bCompositePainted = false;
  m_pTexDesc = texDesc;
  for (u8 which = 0; which < kDefaultLooks; ++which) ClearDefaultLook(which);
  m_Bags.resize(kBagCount);
}

// Maps an item type to its position in bag 0. Types 4 and 5 share position 1, and 6 and 7 share 2,
// so wearing a type 5 item evicts a type 4 item sitting there. No type maps to 6, and unlisted
// types go to 9.
u16 CharEquip::WornPosition(u16 itemType) {
  switch (itemType) {
    case 9: return 0;
    case 4: case 5: return 1;
    case 6: case 7: return 2;
    case 8: return 3;
    case 0: return 4;
    case 11: return 5;
    case 2: return 7;
    case 1: return 8;
    default: return 9;
  }
}

// Null for a number past the bag count or for a slot with no bag yet.
EntItem* CharEquip::GetBag(u8 n) const { return n < m_Bags.size() ? m_Bags[n].get() : nullptr; }

// Refuses an occupied slot, so an existing bag is never replaced; the new bag is told its own
// number.
EntItem* CharEquip::CreateBagAt(u8 n, u16 type, u16 id) {
  if (n >= m_Bags.size() || m_Bags[n] != nullptr || m_pItemDic == nullptr) return nullptr;
  std::unique_ptr<EntItem> bag(m_pItemDic->NewItem(type, id, 0, 1));
  if (bag == nullptr) return nullptr;
  bag->SetBagNumber(n);
  m_Bags[n] = std::move(bag);
  return m_Bags[n].get();
}

// Fills the lowest empty slot, bag 0 included. Null when all kBagCount slots hold bags or the
// dictionary makes no item.
EntItem* CharEquip::CreateBag(u16 type, u16 id) {
  for (size_t n = 0; n < m_Bags.size(); ++n) {
    if (m_Bags[n] == nullptr) return CreateBagAt(static_cast<u8>(n), type, id);
  }
  return nullptr;
}

EntItem* CharEquip::AddItem(u8 bag, std::unique_ptr<EntItem>& item) {
  if (item == nullptr || bag >= kBagCount) return nullptr;
  EntItem* container = GetBag(bag);
  // A missing bag is created on demand as a container of type kTypeContainer, id 1.
  if (container == nullptr) container = CreateBagAt(bag, kTypeContainer, 1);
  if (container == nullptr) return nullptr;
  // Bag 0 is the worn bag: the item goes to the position of its type and evicts whatever is there.
  if (bag == 0) return InsertItem(0, static_cast<u8>(WornPosition(item->GetItemType())), item);
  // A stackable item joins the first non-full stack with the same type, id and index. That stack
  // grows by one, the incoming item is freed, and the stack is the answer.
  if (item->IsDupItem()) {
    std::vector<EntItem*> same;
    container->FindItem_AsKind(item->GetItemType(), item->GetItemID(), item->GetItemIndex(), &same);
    for (EntItem* stack : same) {
      if (stack->IsFullOfDupItem()) continue;
      stack->IncDupNum(1);
      item.reset();
      return stack;
    }
  }
  // A negative answer is failure: item is not released and stays with the caller.
  if (container->AddItem(item.get()) < 0) return nullptr;
  return item.release();
}

EntItem* CharEquip::InsertItem(u8 bag, u8 position, std::unique_ptr<EntItem>& item) {
  if (item == nullptr || bag >= kBagCount) return nullptr;
  EntItem* container = GetBag(bag);
  if (container == nullptr) container = CreateBagAt(bag, kTypeContainer, 1);
  if (container == nullptr) return nullptr;
  if (bag == 0) {
    // Types share positions: whatever is worn there is forgotten before it goes.
    if (EntItem* previous = container->FindItem(position)) {
      // Unequipping first lets a weapon fall back and a body repaint from the type 4 look; Forget
      // then clears every pointer still aimed at the old item.
      Equip(previous, false);
      Forget(previous);
      container->RemoveItem(position);
    }
  }
  if (container->InsItem(position, item.get()) < 0) return nullptr;
  EntItem* held = item.release();
  if (bag == 0) {
    // Equipping after insertion keeps the worn pointers on an item the bag owns; a weapon also
    // picks its bone set here.
    Equip(held, true);
    AfterBag0Change(held, true);
  }
  return held;
}

// Id 0 makes nothing. If AddItem fails, the local pointer still owns the new item and frees it on
// return, and null is answered.
EntItem* CharEquip::NewItem(u8 bag, u16 type, u16 id, u16 index, u32 rare, u8 rareFlag) {
  if (id == 0 || m_pItemDic == nullptr) return nullptr;
  std::unique_ptr<EntItem> item(m_pItemDic->NewItem(type, id, rare, rareFlag));
  if (item == nullptr) return nullptr;
  item->OnProtocolMainInterfaceInventoryData(0, type, id, index, 0, 0);
  return AddItem(bag, item);
}

std::unique_ptr<EntItem> CharEquip::TakeFrom(u8 bag, int slot, u8 count, EntItem** rest) {
  // A slot of -1 is how the lookups report no match, and it answers null.
  if (rest != nullptr) *rest = nullptr;
  EntItem* container = GetBag(bag);
  EntItem* item = container != nullptr && slot >= 0 ? container->FindItem(static_cast<u32>(slot)) : nullptr;
  if (item == nullptr) return nullptr;
  // Part of a stack: a copy of that many leaves the stack. Asking for the
  // whole stack or more takes the stack itself, so nothing is duplicated.
  if (item->IsDupItem() && count != 0 && count < item->GetDupNum() && m_pItemDic != nullptr) {
    // Example: taking 3 from a stack of 10 copies the stack, sets the copy to 3 and leaves 7, and
    // rest names the stack. If the copy cannot be made, the whole stack is taken below.
    std::unique_ptr<EntItem> part(m_pItemDic->NewItem(item->GetItemType(), item->GetItemID(), 0, 1));
    if (part != nullptr) {
      *part = *item;
      part->SetDupNum(count);
      item->DecDupNum(count);
      if (rest != nullptr) *rest = item;
      return part;
    }
  }
  // Leaving bag 0, the item is unequipped and forgotten, and its weapon bone choice is reset,
  // while the container still holds it.
  if (bag == 0) {
    Equip(item, false);
    Forget(item);
    AfterBag0Change(item, false);
  }
  // The pointer GetItem answers for the slot is wrapped, so from here the caller owns it.
  return std::unique_ptr<EntItem>(container->GetItem(slot));
}

std::unique_ptr<EntItem> CharEquip::TakeItemAt(u8 bag, u32 n, u8 count, EntItem** rest) {
  return TakeFrom(bag, static_cast<int>(n), count, rest);
}

std::unique_ptr<EntItem> CharEquip::TakeItem(u8 bag, u16 type, u16 id, u16 index, u8 count, EntItem** rest) {
  EntItem* container = GetBag(bag);
  // The first item in container order that matches type, id and index is taken; with no match the
  // slot stays -1.
  int slot = -1;
  if (container != nullptr) {
    const auto& items = container->GetItemVec();
    for (size_t i = 0; i < items.size() && slot < 0; ++i) {
      const EntItem* it = items[i];
      if (it != nullptr && it->GetItemType() == type && it->GetItemID() == id && it->GetItemIndex() == index) slot = static_cast<int>(i);
    }
  }
  return TakeFrom(bag, slot, count, rest);
}

std::unique_ptr<EntItem> CharEquip::TakeItemByIndex(u8 bag, u16 index, u8 count, EntItem** rest) {
  const EntItem* item = FindItemByIndex(bag, index);
  // The found item's own slot index names the slot to take from.
  return TakeFrom(bag, item != nullptr ? static_cast<int>(item->GetSlotIndex()) : -1, count, rest);
}

EntItem* CharEquip::FindItem(u8 bag, u32 position) const {
  const EntItem* container = GetBag(bag);
  return container != nullptr ? container->FindItem(position) : nullptr;
}

EntItem* CharEquip::FindItemByIndex(u8 bag, u16 index) const {
  const EntItem* container = GetBag(bag);
  if (container == nullptr) return nullptr;
  for (EntItem* item : container->GetItemVec()) {
    if (item != nullptr && item->GetItemIndex() == index) return item;
  }
  return nullptr;
}

u32 CharEquip::CountUsedBags() const {
  u32 used = 0;
  // Counts bags that exist and hold at least one item, bag 0 among them.
  for (const auto& bag : m_Bags) used += bag != nullptr && bag->GetConItemCount() != 0 ? 1 : 0;
  return used;
}

// A weapon in or out of bag 0 sets the skeleton set it is held with.
void CharEquip::AfterBag0Change(EntItem* item, bool on) {
  // Only a weapon moves the bone choice: putting it on selects the set its Parm0 gives, and taking
  // it off selects choice 0.
  if (item->GetItemType() != kTypeWeapon || m_pOwner == nullptr) return;
  m_pOwner->GetAni().SetBoneChoice(on ? item->GetParm0() : 0);
}

// Address of the look pointer for types 3, 4, 6 and 15 and null for any other, so callers that
// dereference it pass only those types.
EntItem** CharEquip::LookRef(u16 itemType) {
  switch (itemType) {
    case 3: return &m_pLook3;
    case 4: return &m_pLook4;
    case 6: return &m_pLook6;
    case 15: return &m_pLook15;
    default: return nullptr;
  }
}

// Finds the default look whose table type matches; null if none matches or it was never created.
EntItem* CharEquip::DefaultLookOf(u16 itemType) const {
  for (u8 which = 0; which < kDefaultLooks; ++which) {
    if (kDefaultLookTypes[which] == itemType) return m_DefaultLooks[which].get();
  }
  return nullptr;
}

// Records the item as worn (on) or clears it (off) by its type; the look and body types also paint
// the composite texture.
void CharEquip::Equip(EntItem* item, bool on) {
  if (item == nullptr) return;
  const u16 type = item->GetItemType();
  switch (type) {
    case 0: m_pHelm = on ? item : nullptr; break;
    case 1:
      // An imp-type weapon becomes the fallback. Taking a weapon off reverts to the fallback,
      // which Forget may then replace with the bare hand.
      if (on) {
        if (item->IsImpType()) m_pFallbackWeapon = item;
        m_pWeapon = item;
      } else {
        m_pWeapon = m_pFallbackWeapon;
      }
      break;
    case 2: m_pShield = on ? item : nullptr; break;
    case 3: case 6: case 15:
      // Looks 3, 6 and 15 act only when put on. Taking them off is left to Forget, which puts the
      // default look back.
      if (on) {
        ApplyTexture(CurrentSkin(m_pOwner), item);
        *LookRef(type) = item;
      }
      break;
    case 4:
      // The body is painted again after a new type 4 look, so its pieces stay over the look's.
      if (on) {
        if (ApplyTexture(CurrentSkin(m_pOwner), item)) m_bCompositePainted = true;
        m_pLook4 = item;
        if (m_pBody != nullptr) ApplyTexture(CurrentSkin(m_pOwner), m_pBody);
      }
      break;
    case kTypeBody: {
      // When the body comes off, the type 4 look supplies the picture instead of the removed body.
      EntItem* source = on ? item : m_pLook4;
      ChSkin* skin = CurrentSkin(m_pOwner);
      if (source != nullptr && m_pOwner != nullptr) {
        // GetTexSkin may name another skin of the owner's animation; a negative answer keeps the
        // current skin.
        const int index = source->GetTexSkin(m_pOwner->IsPlayer() ? 0 : 1, m_pOwner->GetSubType());
        if (index >= 0) skin = m_pOwner->GetAni().GetSkin(static_cast<u16>(index));
      }
      if (source != nullptr && ApplyTexture(skin, source)) m_bCompositePainted = true;
      m_pBody = on ? item : nullptr;
      break;
    }
    case 7: m_pItem7 = on ? item : nullptr; break;
    case 8:
      // Headgear taken off paints the type 15 look back.
      ApplyTexture(CurrentSkin(m_pOwner), on ? item : m_pLook15);
      m_pHeadgear = on ? item : nullptr;
      break;
    case 9: m_pItem9 = on ? item : nullptr; break;
    case 11: m_pItem11 = on ? item : nullptr; break;
    default: break;
  }
}

// Puts the type's default look back in place and paints it; without one, the look pointer becomes
// null.
void CharEquip::ReapplyLook(u16 itemType) {
  EntItem** look = LookRef(itemType);
  if (look == nullptr) return;
  *look = DefaultLookOf(itemType);
  if (*look != nullptr) ApplyTexture(CurrentSkin(m_pOwner), *look);
}

void CharEquip::Forget(const EntItem* item) {
  // Each pointer equal to item is cleared or handed to its fallback.
  for (EntItem** worn : {&m_pHelm, &m_pShield, &m_pBody, &m_pHeadgear, &m_pItem7, &m_pItem9, &m_pItem11}) {
    if (*worn == item) *worn = nullptr;
  }
  EntItem* bareHand = m_DefaultLooks[3].get();
  // The fallback is replaced first so that a weapon equal to item takes the new fallback. An item
  // that was both becomes the bare hand.
  if (m_pFallbackWeapon == item) m_pFallbackWeapon = bareHand;
  if (m_pWeapon == item) m_pWeapon = m_pFallbackWeapon;
  // A worn texture item gives its place back to the default look.
  for (u16 type : {3, 4, 6, 15}) {
    if (*LookRef(type) == item) ReapplyLook(type);
  }
}

EntItem* CharEquip::SetDefaultLook(u8 which, u16 id) {
  if (which >= kDefaultLooks) return nullptr;
  // An existing default look is equipped again and id is ignored. A new one must be of imp type;
  // otherwise it is freed and null is answered.
  if (m_DefaultLooks[which] != nullptr) {
    Equip(m_DefaultLooks[which].get(), true);
    return m_DefaultLooks[which].get();
  }
  if (m_pItemDic == nullptr) return nullptr;
  std::unique_ptr<EntItem> item(m_pItemDic->NewItem(kDefaultLookTypes[which], id, 0, 1));
  if (item == nullptr || !item->IsImpType()) return nullptr;
  m_DefaultLooks[which] = std::move(item);
  Equip(m_DefaultLooks[which].get(), true);
  return m_DefaultLooks[which].get();
}

void CharEquip::ClearDefaultLook(u8 which) {
  if (which >= kDefaultLooks || m_DefaultLooks[which] == nullptr) return;
  EntItem* item = m_DefaultLooks[which].get();
  // Every look and weapon pointer at the item is cleared before it is destroyed; nothing is
  // repainted.
  for (EntItem** ref : {&m_pLook3, &m_pLook4, &m_pLook6, &m_pLook15, &m_pWeapon, &m_pFallbackWeapon}) {
    if (*ref == item) *ref = nullptr;
  }
  m_DefaultLooks[which].reset();
}

EntItem* CharEquip::GetWorn(u16 itemType) const {
  switch (itemType) {
    case 0: return m_pHelm;
    case 1: return m_pWeapon;
    case 2: return m_pShield;
    case 5: return m_pBody;
    case 7: return m_pItem7;
    case 8: return m_pHeadgear;
    case 9: return m_pItem9;
    case 11: return m_pItem11;
    // Types without a worn slot fall through to the look pointers; any other type answers null.
    default: return GetLook(itemType);
  }
}

EntItem* CharEquip::GetLook(u16 itemType) const {
  switch (itemType) {
    case 3: return m_pLook3;
    case 4: return m_pLook4;
    case 6: return m_pLook6;
    case 15: return m_pLook15;
    default: return nullptr;
  }
}

void CharEquip::SetEffUpdate(bool on) {
  // Only these six worn items receive the flag; items 9 and 11 and the looks do not.
  for (EntItem* item : {m_pHelm, m_pWeapon, m_pShield, m_pBody, m_pHeadgear, m_pItem7}) {
    if (item != nullptr) item->SetEffUpdate(on);
  }
}

bool CharEquip::ApplyTexture(ChSkin* skin, EntItem* item) {
  if (skin == nullptr || item == nullptr || m_pTexDesc == nullptr || m_pCompositeTex == nullptr || m_pOwner == nullptr) {
    return false;
  }
  // The skin's texture channel picks the row, and the item's texture index, by Type (0 player, 1
  // NPC) and SubType, picks the variant. Every TexInfo listed for row, GetTexCg and variant is
  // then copied. A negative channel or index, or zero entries, paints nothing.
  const int index = item->GetTexIndex(m_pOwner->IsPlayer() ? 0 : 1, m_pOwner->GetSubType());
  const s32 channel = skin->GetTexChnl();
  if (index < 0 || channel < 0) return false;
  const u16 row = static_cast<u16>(channel), variant = static_cast<u16>(index);
  const u16 n = m_pTexDesc->GetTexInfoNum(row, item->GetTexCg(), variant);
  bool painted = false;
  for (u16 i = 0; i < n; ++i) {
    Tolm::TexInfo info = m_pTexDesc->GetTexInfo(row, item->GetTexCg(), variant, i);
    if (m_pCompositeTex->Copy(&info)) painted = true;
  }
  return painted;
}

void CharEquip::RenderWorn(EntItem* item, u16 t, u16 s, float elapsed) {
  if (item == nullptr || m_pOwner == nullptr) return;
  // Draws one item at the bone its link type names for (t, s); a missing bone draws nothing.
  Mat4x4* bone = m_pOwner->GetBoneTM(item->GetLinkType(t, s));
  if (bone == nullptr) return;
  item->Render_Advance(t, s, bone, m_dwColour, 0, elapsed);
}

// Body and headgear: m model groups of 16 shapes, one link per group.
void CharEquip::RenderLayered(EntItem* item, u16 cls, u16 gender, float elapsed) {
  if (item == nullptr || m_pOwner == nullptr) return;
  // Example: 32 shapes give m = 2. For cls 1, gender 0, group 1 links with s = 2 and draws shape 0
  // + (1*2 + 1)*2 = 6. Fewer than 16 shapes draw nothing.
  const int m = item->TotalMdlShape() / 16;
  for (int i = 0; i < m; ++i) {
    Mat4x4* bone = m_pOwner->GetBoneTM(item->GetLinkType(cls, static_cast<u16>(gender + 2 * i)));
    if (bone == nullptr) continue;
    item->ChgMdlShape(static_cast<u16>(gender + (cls * m + i) * 2));
    item->Render_Advance(cls, gender, bone, m_dwColour, static_cast<u8>(i), elapsed);
  }
}

void CharEquip::Render(float elapsed) {
  if (m_pOwner == nullptr) return;
  // NPCs draw with Type 1 and their SubType, and draw weapon and shield only while held items are
  // shown.
  if (!m_pOwner->IsPlayer()) {
    const u16 sub = m_pOwner->GetSubType();
    RenderWorn(m_pHelm, 1, sub, elapsed);
    RenderWorn(m_pBody, 1, sub, elapsed);
    if (m_byShowHeld != 0) {
      RenderWorn(m_pWeapon, 1, sub, elapsed);
      RenderWorn(m_pShield, 1, sub, elapsed);
    }
    return;
  }
  const u16 gender = m_pOwner->GetGender(), cls = m_pOwner->GetClass();
  if (m_pHelm != nullptr) {
    Mat4x4* bone = m_pOwner->GetBoneTM(m_pHelm->GetLinkType(0, gender));
    // The player's helm draws every one of its shapes at the single bone it links to.
    for (int s = 0; bone != nullptr && s < m_pHelm->TotalMdlShape(); ++s) {
      m_pHelm->ChgMdlShape(static_cast<u16>(s));
      m_pHelm->Render_Advance(cls, gender, bone, m_dwColour, 0, elapsed);
    }
  }
  RenderLayered(m_pBody, cls, gender, elapsed);
  auto held = [&](EntItem* item) {
    if (item == nullptr) return;
    Mat4x4* bone = m_pOwner->GetBoneTM(item->GetLinkType(0, gender));
    if (bone != nullptr) item->Render_Advance(cls, gender, bone, m_dwColour, 0, elapsed);
  };
  if (m_byShowHeld != 0) {
    held(m_pWeapon);
    held(m_pShield);
  }
  // Headgear and item 7 draw after the held items; item 7 is drawn even when held items are
  // hidden.
  RenderLayered(m_pHeadgear, cls, gender, elapsed);
  held(m_pItem7);
}

void CharEquip::RenderEffects(float elapsed) {
  // Only players draw item effects; weapon and shield effects also follow the show-held flag.
  if (m_pOwner == nullptr || !m_pOwner->IsPlayer()) return;
  for (EntItem* item : {m_pHelm, m_pBody}) {
    if (item != nullptr) item->Render_Eff(elapsed);
  }
  if (m_byShowHeld == 0) return;
  for (EntItem* item : {m_pWeapon, m_pShield}) {
    if (item != nullptr) item->Render_Eff(elapsed);
  }
}
