// An item on the cursor as a person sees it in play: the demo sword lifted
// onto the cursor is drawn under the pointer as its own picture, not as the
// sheet of every item's icon, kept as build/play-input-snapshots/carried-sword.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Cursor.h"
#include "InputTestSupport.h"
#include "SvrD3D.h"
#include "catalogue/ItemDic.h"
#include "platform/gfxutil/image.h"
#include "platform/win/input.h"
#include "png_file.h"

namespace {

bool CloseTo(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return false;
  }
  return true;
}

class CarriedItemTest : public PlayInputTest {};

TEST_F(CarriedItemTest, ACarriedSwordIsDrawnAsItsOwnPictureUnderThePointer) {
  LoadItems();
  EnterWorld();
  plat::gfxutil::Image sword;
  std::string error;
  ASSERT_TRUE(plat::gfxutil::DecodeImageFile(std::string(OSTRAVEL_DIST_DIR) + "/Rc/Item/sword.png", &sword, &error))
      << error;
  const plat::gfxutil::Bitmap& picture = sword.levels[0];

  Cursor* cursor = Cursor::GetInst();
  ASSERT_TRUE(cursor->SetItem(items_->NewItem(1, 1, 0, 1)));
  plat::win::InjectMouseMove(frame_.Handle(), plat::win::Point{400, 300});
  Frames(2, 0.02f);
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  std::vector<uint32_t> frame;
  ASSERT_TRUE(device->ReadBackBuffer(&frame));
  const uint32_t width = device->BackBufferWidth();
  ASSERT_TRUE(test_support::SaveSnapshot(OSTRAVEL_SNAPSHOT_DIR, "carried-sword.png", width, device->BackBufferHeight(),
                                         frame));

  // The quad is the picture's own size, and shows it pixel for pixel where
  // the picture is opaque.
  const BVtx3D* quad = cursor->GetIconQuad();
  EXPECT_FLOAT_EQ(quad[3].m_vPos.x - quad[0].m_vPos.x, static_cast<float>(picture.width));
  EXPECT_FLOAT_EQ(quad[3].m_vPos.y - quad[0].m_vPos.y, static_cast<float>(picture.height));
  const auto left = static_cast<uint32_t>(quad[0].m_vPos.x), top = static_cast<uint32_t>(quad[0].m_vPos.y);
  int opaque = 0, shown = 0;
  for (uint32_t y = 0; y < picture.height; ++y) {
    for (uint32_t x = 0; x < picture.width; ++x) {
      const uint32_t want = picture.At(x, y);
      if ((want >> 24) < 0xF0) continue;
      ++opaque;
      if (CloseTo(frame[(top + y) * width + left + x], want)) ++shown;
    }
  }
  ASSERT_GT(opaque, 100);
  EXPECT_GT(shown, opaque * 9 / 10) << shown << " of " << opaque << " pixels of the sword";

  std::unique_ptr<EntItem> back(cursor->GetItem());
  cursor->Clear();
}

}  // namespace
