/*
 * Implements the inclusive id range tests, the item-kind-to-equipment-slot and
 * element-to-book-page maps, and the file and section name formats.
 */
#include "PanelIds.h"

#include "StrHelpers.h"

namespace panel_ids {

bool IsBagTab(u32 id) { return Within(id, 2201, 2204); }
bool IsShopBagTab(u32 id) { return Within(id, 9241, 9244); }
// Bag slots run from 2111 to 2126, sixteen ids.
bool IsBagSlot(u32 id) { return Within(id, kFirstBagSlot, 2126); }
bool IsEquipSlot(u32 id) { return Within(id, kFirstEquipSlot, kLastEquipSlot); }
bool IsInvenSlot(u32 id) { return IsEquipSlot(id) || IsBagSlot(id); }
bool IsHelpButton(u32 id) { return Within(id, 9706, 9710); }
bool IsMenuTab(u32 id) { return Within(id, 3011, 3015); }
bool IsMenuButton(u32 id) { return Within(id, 3041, 3045); }
bool IsBookSlot(u32 id) { return Within(id, 3101, 3116); }

// Example: kinds 4 and 5 both map to index 1, element 2012; kinds 3, 10 and any above 11 give
// kNoSlot.
u16 EquipSlotOfKind(u16 kind) {
  switch (kind) {
    case 0: return 4;
    case 1: return 8;
    case 2: return 7;
    case 4:
    case 5: return 1;
    case 6:
    case 7: return 2;
    case 8: return 3;
    case 9: return 0;
    case 11: return 5;
    // Index 9 would be the element after the last equipment slot.
    default: return kNoSlot;
  }
}

// Elements 2 and 3 swap pages: element 2 is page 2, element 3 is page 1.
u16 BookPage(u32 element) {
  switch (element) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 1;
    case 4: return 3;
    default: return kNoPage;
  }
}

std::string LocaleIniName(const char* name, int lang) { return Tolm::MakeFS("/Rc/Locale/%s%d.ini", name, lang); }

// Formats the number as given; PartyPanel passes the party's class number minus one.
std::string ClassSection(u32 cls) { return Tolm::MakeFS("Class_%u_0", cls); }

std::string MagicSection(u32 magic) { return Tolm::MakeFS("Magic_%u_0", magic); }

}  // namespace panel_ids
