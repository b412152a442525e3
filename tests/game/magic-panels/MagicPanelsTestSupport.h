#pragma once
// What the magic panel tests share: the engine started without a window, an
// interface holding the quick slots, the timed-magic slots, the bag slots
// and the magic book (with one place past the book, 3117, that the book must
// never touch), a magic table with its catalogue, and a class-2 character
// (id 77) whose magic list reads that catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EntItem.h"
#include "Interface.h"
#include "KernelTestDir.h"
#include "PsrIni.h"
#include "UiTestSupport.h"
#include "catalogue/MagicDic.h"
#include "character/EntChar.h"

namespace magic_test {

// Magics of the test table.
inline constexpr u32 kSpark = 1;    // MATERIAL, circle 1; two name details
inline constexpr u32 kStone = 2;    // MATERIAL, circle 1
inline constexpr u32 kQuake = 3;    // MATERIAL, circle 2
inline constexpr u32 kCalm = 4;     // SPIRIT, circle 1
inline constexpr u32 kGlow = 5;     // LIGHT, circle 1
inline constexpr u32 kShade = 6;    // DARK, circle 1
inline constexpr u32 kNameless = 9; // a section without a name: no magic
inline constexpr u32 kFirstHorde = 20;  // DARK, circle 3: 18 of them
inline constexpr u32 kHordeSize = 18;
inline constexpr u32 kCharacterId = 77;
inline constexpr u8 kClass = 2;  // its book places are in [Job3]

// The table's text: the magics above and [Job3] with MATERIAL_1 = 5,
// SPIRIT_1 = 2 and DARK_1 = 40 (more places than the book has).
std::string MagicTableText();
// An item of that kind and number with `count` pieces (no description).
std::unique_ptr<EntItem> MakeItem(u16 kind, u16 number, u16 count);

}  // namespace magic_test

// Sets the flag when the item is deleted.
class WatchedItem final : public EntItem {
 public:
  explicit WatchedItem(bool* deleted) : m_pDeleted(deleted) {}
  ~WatchedItem() override { *m_pDeleted = true; }

 private:
  bool* m_pDeleted;
};

class MagicPanelTest : public KernelTestDir {
 protected:
  void SetUp() override;
  void TearDown() override;

  Dwarf_T* Deco(u32 id) const { return ui_.Get_Deco(id); }
  u32 MagicAt(u32 id) const;
  u8 KindAt(u32 id) const;
  // Whether the element shows the locked picture of the book.
  bool IsLocked(u32 id) const;
  // The character learns the magic at that level.
  void Learn(u32 id, u8 level) { hero_->GetMagic().SetMagic(id, level); }

  HostLog host_;
  Interface ui_;
  PsrIni table_;
  MagicDic dic_;
  std::unique_ptr<EntChar> hero_;
};
