/*
 * Keeps item quick slots, which own their EntItem and count its copies, and magic quick slots,
 * which keep an id and level and are saved per character. An item's count starts at its bag copies
 * plus one, changes through OnItemAdded and OnItemRemoved, and at zero empties the slot. Save and
 * Load reach the file through InBaseDirectory, which saves and restores the SvrPath directory
 * around the access. Load fills only magic slots whose magic the character still knows.
 */
#include "QuickSlotPanel.h"

#include <algorithm>
#include <vector>

#include "Dwarf_T.h"
#include "EntItem.h"
#include "Kernel.h"
#include "MagicElement.h"
#include "QuickSlotFile.h"
#include "StrHelpers.h"
#include "SvrPath.h"
#include "character/EntChar.h"
#include "platform/sys/file.h"
#include "platform/sys/path.h"

namespace {

// Comparing element - first with count never computes first + count, so it cannot overflow.
bool WithinCount(u32 element, u32 first, u32 count) { return element >= first && element - first < count; }

// The game's base directory is the working directory while `Run` runs.
template <typename Job>
bool InBaseDirectory(Job job) {
  SvrPath* path = SvrPath::GetInst();
  if (path != nullptr) {
    // The directory is popped after the job whatever the job answers.
    path->Push();
    path->SetPathToBase();
  }
  const bool done = job();
  if (path != nullptr) path->Pop();
  return done;
}

}  // namespace

QuickSlotPanel::QuickSlotPanel() = default;

// The items go with the panel; Destroy has emptied the elements showing them.
QuickSlotPanel::~QuickSlotPanel() = default;

void QuickSlotPanel::Destroy() {
  for (u32 i = 0; i < kItemSlots; ++i) EmptyItemSlot(i);
}

void QuickSlotPanel::SetItemSlot(u32 element, std::unique_ptr<EntItem> item) {
  if (!WithinCount(element, kFirstItemSlot, kItemSlots)) return;  // `item` is freed on the way out
  const u32 index = element - kFirstItemSlot;
  if (item == nullptr) {
    EmptyItemSlot(index);
    return;
  }
  // The element gets the raw pointer before the move; the move passes ownership of the same
  // object, so the pointer stays valid.
  if (Dwarf_T* slot = Deco(element)) slot->Set_Item(item.get());
  // With 3 copies in the bag the count becomes 4.
  m_adwCounts[index] = CountInBag(item->GetItemType(), item->GetItemID()) + 1;
  m_apItems[index] = std::move(item);
  ShowCount(index);
}

void QuickSlotPanel::OnItemAdded(u16 kind, u16 number) {
  for (u32 i = 0; i < kItemSlots; ++i) {
    const EntItem* item = m_apItems[i].get();
    if (item == nullptr || item->GetItemType() != kind || item->GetItemID() != number) continue;
    // Every slot holding that kind and number is counted up, not only the first.
    ++m_adwCounts[i];
    ShowCount(i);
  }
}

void QuickSlotPanel::OnItemRemoved(u16 kind, u16 number) {
  for (u32 i = 0; i < kItemSlots; ++i) {
    const EntItem* item = m_apItems[i].get();
    if (item == nullptr || item->GetItemType() != kind || item->GetItemID() != number) continue;
    // The count never goes below zero; reaching zero empties the slot and frees its item.
    if (m_adwCounts[i] > 0) --m_adwCounts[i];
    if (m_adwCounts[i] == 0) {
      EmptyItemSlot(i);
    } else {
      ShowCount(i);
    }
  }
}

void QuickSlotPanel::SetMagicSlot(u32 element, u32 id, PsrIni* table, u8 level) {
  if (!WithinCount(element, kFirstMagicSlot, kMagicSlots)) return;
  const u32 index = element - kFirstMagicSlot;
  // Id and level are stored even for a magic the table does not know; Show then leaves the element
  // empty.
  m_adwMagics[index] = id;
  m_abyLevels[index] = level;
  if (id == 0) {
    magic_element::Clear(Deco(element));
  } else {
    magic_element::Show(Deco(element), id, level, table);
  }
}

u32 QuickSlotPanel::GetMagicSlot(u32 element) const {
  return WithinCount(element, kFirstMagicSlot, kMagicSlots) ? m_adwMagics[element - kFirstMagicSlot] : 0;
}

u8 QuickSlotPanel::GetMagicLevel(u32 element) const {
  return WithinCount(element, kFirstMagicSlot, kMagicSlots) ? m_abyLevels[element - kFirstMagicSlot] : 0;
}

EntItem* QuickSlotPanel::GetItemSlot(u32 element) const {
  return WithinCount(element, kFirstItemSlot, kItemSlots) ? m_apItems[element - kFirstItemSlot].get() : nullptr;
}

u32 QuickSlotPanel::GetItemCount(u32 element) const {
  return WithinCount(element, kFirstItemSlot, kItemSlots) ? m_adwCounts[element - kFirstItemSlot] : 0;
}

std::string QuickSlotPanel::FileName(u32 characterId) {
  // Character 42 gives "42.dat"; the id is printed as a signed int.
  return Tolm::MakeFS("%d.dat", static_cast<int>(characterId));
}

bool QuickSlotPanel::Save(EntChar* character) {
  if (character == nullptr) return false;
  const std::string name = FileName(character->GetID());
  const std::vector<u8> bytes = quick_slot_file::Encode(m_adwMagics);
  const bool written =
      InBaseDirectory([&] { return plat::sys::WriteWholeFile(name, bytes.data(), bytes.size()); });
  if (!written) Kernel::Log(Tolm::MakeFS("[QuickSlot] cannot write %s", name.c_str()).c_str(), false);
  return written;
}

bool QuickSlotPanel::Load(PsrIni* table, EntChar* character) {
  if (character == nullptr) return false;
  const std::string name = FileName(character->GetID());
  std::vector<u8> bytes;
  bool present = false;
  // The lambda's answer is not used: a missing file answers false, while a failed read of an
  // existing file goes on to Decode, fails its size check and is logged as damaged.
  InBaseDirectory([&] {
    present = plat::sys::FileExists(name);
    return present && plat::sys::ReadWholeFile(name, &bytes);
  });
  if (!present) return false;
  quick_slot_file::Magics ids{};
  if (!quick_slot_file::Decode(bytes.data(), bytes.size(), &ids)) {
    Kernel::Log(Tolm::MakeFS("[QuickSlot] %s is damaged (%zu bytes); the quick magic slots stay as they are",
                             name.c_str(), bytes.size())
                    .c_str(),
                false);
    return false;
  }
  const CharMagicList& magics = character->GetMagic();
  for (u32 i = 0; i < kMagicSlots; ++i) {
    // A level of 0 means the character does not know the magic; ids of 0 are skipped.
    const u8 level = ids[i] != 0 ? magics.GetLevel(ids[i]) : 0;
    // A magic the character no longer knows leaves its slot as it is.
    if (level != 0) SetMagicSlot(kFirstMagicSlot + i, ids[i], table, level);
  }
  return true;
}

void QuickSlotPanel::EmptyItemSlot(u32 index) {
  // The element is cleared before the item is freed, so it never shows a freed item.
  if (Dwarf_T* slot = Deco(kFirstItemSlot + index)) slot->Clr_Item();
  m_apItems[index].reset();
  m_adwCounts[index] = 0;
}

void QuickSlotPanel::ShowCount(u32 index) const {
  // Counts above 255 show as 255, the most a u8 holds.
  if (EntItem* item = m_apItems[index].get()) item->SetDupNum(static_cast<u8>(std::min<u32>(m_adwCounts[index], 0xFF)));
}

u32 QuickSlotPanel::CountInBag(u16 kind, u16 number) const {
  u32 count = 0;
  for (u32 id = kFirstBagSlot; id <= kLastBagSlot; ++id) {
    const Dwarf_T* slot = Deco(id);
    // Bag elements holding no EntItem are skipped; each matching item adds its duplicate number.
    auto* item = slot != nullptr ? dynamic_cast<EntItem*>(slot->Get_Item()) : nullptr;
    if (item != nullptr && item->GetItemType() == kind && item->GetItemID() == number) count += item->GetDupNum();
  }
  return count;
}
