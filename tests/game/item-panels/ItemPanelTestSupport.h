#pragma once
// The item panels' tests: the engine on an offscreen OpenGL frame, the demo
// play layout, and a small item catalogue drawn with the demo icons, with a
// piece of every kind the panels tell apart.
#include <memory>
#include <string>
#include <vector>

#include "EntItem.h"
#include "GlKernelTest.h"
#include "Interface.h"
#include "UiTestSupport.h"
#include "catalogue/ItemDic.h"
#include "character/EntChar.h"

namespace item_panels {

// Catalogue ids (type, id).
struct ItemId {
  u16 type, id;
};
inline constexpr ItemId kHelmet{0, 1}, kSword{1, 1}, kGreatSword{1, 2}, kWarAxe{1, 3}, kShield{2, 1},
    kFace{3, 1}, kArmour{5, 1}, kTrousers{6, 1}, kHood{8, 1}, kRing{9, 1}, kPotion{10, 1}, kCharm{11, 1},
    kPouch{12, 1}, kScroll{13, 1}, kGold{14, 0};

// Pixels of a frame and their comparison with a tolerance.
bool NearColour(u32 pixel, u32 expected, int tolerance);
int CountNear(const std::vector<u32>& frame, int left, int top, int right, int bottom, u32 colour, int tolerance);

class ItemPanelTest : public GlKernelTest {
 protected:
  ItemPanelTest() : GlKernelTest(800, 600) {}
  void BeforeStart() override;
  void SetUp() override;
  void TearDown() override;

  // A new item of the catalogue (owned by the caller); a price when given.
  std::unique_ptr<EntItem> Make(ItemId what, u16 price = 0) const;
  // The same, placed in bag `bag` at `position` as the character's bags leave it.
  std::unique_ptr<EntItem> MakeAt(ItemId what, u8 bag, u32 position) const;
  // A character with the catalogue and bags 1 and 2 (pouches).
  std::unique_ptr<EntChar> MakeCharacter();
  // The item an element shows (null when it shows none or is absent).
  EntItem* Shown(u32 id) const;
  u32 Colour(u32 id) const;
  std::string Text(u32 id) const;
  // Draws the interface with the windows given shown and saves the frame
  // (not when the name is empty).
  std::vector<u32> DrawWindows(const std::vector<u32>& windows, const std::string& name);

  HostLog host_;
  Interface ui_;
  std::unique_ptr<ItemDic> dic_;
};

}  // namespace item_panels
