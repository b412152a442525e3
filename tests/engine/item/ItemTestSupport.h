#pragma once
// A small item description written with the catalogue writers into a fresh
// engine directory, with the item models, texture, pictures and links it
// names, and items created from it.
#include <memory>
#include <string>

#include "ConfigTestSupport.h"
#include "EntItem.h"
#include "ItemWriters.h"
#include "PsrIni.h"

namespace item_test {

constexpr const char* kDescPath = "/Rc/ItemDesc.ini";
constexpr const char* kGroup = "EntItem";
// Tooltip formats of the fixture.
constexpr const char* kDefenseFormat = "%s%s|Def %d (%d)|%s|%d/%d|%s";
constexpr const char* kDiceFormat = "%s%s|%s spd %d|%s %d|%s|%d/%d|%s";
constexpr const char* kValueFormat = "%s%s|Lv %d|%s";

// The fixture's description: [Public], [Job], [Rare], [Rare_1..3],
// [Covered] and items of types 0, 1, 2, 5, 7, 9, 10, 12.
itemwrite::IniDoc FixtureDoc();
// Writes the models, texture, pictures and links the fixture names.
void WriteFixtureFiles();
// A new item of the kind described in `desc`; null when Create refuses.
std::unique_ptr<EntItem> MakeItem(PsrIni& desc, u16 type, u16 id);

}  // namespace item_test

class ItemTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes the document as the description and loads it.
  void LoadDesc(const itemwrite::IniDoc& doc);
  // A new item of the kind; null when Create refuses.
  std::unique_ptr<EntItem> Make(u16 type, u16 id);

  PsrIni desc_;
};
