/*
 * Fills the sixteen book places with the character's magics of the stored element and circle, then
 * marks further places as locked, up to a count read from the "MagicDesc" table. Create stores the
 * table and catalogue before the base panel is created. Open, SetElement and SetCircle all end in
 * Show, which clears every place first, so a smaller book never keeps the pictures of a larger
 * one. An element's value picks a magic-list page through panel_ids::BookPage and a table key word
 * through BookWord.
 */
#include "MagicBookPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Dwarf_T.h"
#include "MagicElement.h"
#include "PanelIds.h"
#include "PsrIni.h"
#include "character/EntChar.h"

namespace {

// The "MagicDesc" key word of each book, books 1 to 4.
const char* BookWord(u32 element) {
  // Indexed by element - kFirstElement, so element 1 takes the first word and element 4 the last.
  static const char* const kWords[] = {"MATERIAL", "SPIRIT", "LIGHT", "DARK"};
  return element >= MagicBookPanel::kFirstElement && element <= MagicBookPanel::kLastElement
             ? kWords[element - MagicBookPanel::kFirstElement]
             : nullptr;
}

// A value too large for u16 is stored as 0 rather than cut down: 0x10001 becomes 0, not 1.
u16 Stored(u32 value) { return value <= 0xFFFF ? static_cast<u16>(value) : 0; }

}  // namespace

bool MagicBookPanel::Create(void* desc) {
  const auto* record = static_cast<const _MagicBookPanelDesc*>(desc);
  // Without a description the table and catalogue pointers keep whatever they held before.
  if (record == nullptr) return ItfPanel::Create(nullptr);
  m_pMagicDesc = record->pMagicDesc;
  m_pMagicDic = record->pMagicDic;
  return ItfPanel::Create(record->pInterface);
}

void MagicBookPanel::Reset() { ClearPlaces(); }

void MagicBookPanel::Destroy() { ClearPlaces(); }

void MagicBookPanel::Open(uintptr_t value) {
  const auto* context = reinterpret_cast<const _PanelOpen*>(value);
  Show(context != nullptr ? context->pMyChar : nullptr, m_wElement, m_wCircle);
}

void MagicBookPanel::SetElement(EntChar* character, u32 element) {
  m_wElement = Stored(element);
  Show(character, m_wElement, m_wCircle);
}

void MagicBookPanel::SetCircle(EntChar* character, u32 circle) {
  m_wCircle = Stored(circle);
  Show(character, m_wElement, m_wCircle);
}

void MagicBookPanel::SelectMagicAt(EntChar* character, u32 index) {
  const u16 page = panel_ids::BookPage(m_wElement);
  // A missing character, an element with no page or an index past the sixteen places selects
  // nothing.
  if (character == nullptr || page == panel_ids::kNoPage || index >= kPlaces) return;
  CharMagicList& magics = character->GetMagic();
  // An empty place (id 0) leaves the current magic as it is.
  magics.Select(magics.GetNth(page, m_wCircle, index));
}

u32 MagicBookPanel::PlaceCount(const EntChar& character, u32 element, u32 circle) const {
  const char* word = BookWord(element);
  if (m_pMagicDesc == nullptr || word == nullptr) return 0;
  int count = 0;
  // Example: class 0, element 2, circle 3 reads key "SPIRIT_3" in section "Job1"; a missing key
  // leaves count at 0.
  m_pMagicDesc->GetValueInt(count, "Job" + std::to_string(character.GetClass() + 1),
                            std::string(word) + "_" + std::to_string(circle));
  // A negative count from the table gives no locked places.
  return count > 0 ? static_cast<u32>(count) : 0;
}

void MagicBookPanel::Show(EntChar* character, u32 element, u32 circle) {
  ClearPlaces();
  const u16 page = panel_ids::BookPage(element);
  // Collect takes a u16 circle, so larger circles show an empty book instead of a cut-down one.
  if (character == nullptr || page == panel_ids::kNoPage || circle > 0xFFFF) return;
  std::vector<u32> ids;
  std::vector<u8> levels;
  character->GetMagic().Collect(page, static_cast<u16>(circle), &ids, &levels);
  // Magics beyond the sixteenth are not shown.
  const u32 shown = std::min<u32>(static_cast<u32>(ids.size()), kPlaces);
  for (u32 i = 0; i < shown; ++i) magic_element::Show(Deco(kFirstPlace + i), ids[i], levels[i], m_pMagicDesc);
  // Locked places follow the shown magics: with 5 magics and a count of 8, places 5 to 7 (elements
  // 3106-3108) are locked; a count of 5 or less locks none.
  const u32 places = std::min(PlaceCount(*character, element, circle), kPlaces);
  for (u32 i = shown; i < places; ++i) {
    Dwarf_T* place = Deco(kFirstPlace + i);
    if (place == nullptr) continue;
    place->Set_Tex(kLockedTexture);
    place->Set_Color(kLockedColour);
    place->Set_Tex_Event(0, kLockedPictureY, DecoState::kNormal);
  }
}

void MagicBookPanel::ClearPlaces() const {
  for (u32 i = 0; i < kPlaces; ++i) magic_element::Clear(Deco(kFirstPlace + i));
}
