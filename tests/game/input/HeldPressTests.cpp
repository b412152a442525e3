// A left press held over several frames, where a window stands over a
// building: the window takes the press and the building behind it is not
// clicked; on the open land the same press clicks the building.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "EntBase.h"
#include "GeoBase3D.h"
#include "GeoLine3D.h"
#include "InputTestSupport.h"
#include "SvrPLine.h"
#include "platform/sys/clock.h"

namespace {

constexpr u32 kElderWordsWindow = 9700;
constexpr u32 kMessageOk = 116;
constexpr u32 kEnterCommand = 4;  // the elder's hut speaks when clicked

class HeldPressTest : public PlayInputTest {
 protected:
  EntBase* ElderHut() {
    for (EntBase* object : *play_->GetEnvObjList().GetList()) {
      if (object->GetStyle() == EntBase::kStyleBuilding && object->GetCmd() == kEnterCommand) return object;
    }
    return nullptr;
  }
  // A pixel whose pick line meets the hut's volume (and no character),
  // searched on a grid round where the hut stands on the screen.
  std::optional<plat::win::Point> PixelOnHut(EntBase* hut) {
    const plat::win::Rect client = play_->GetClientRect();
    const plat::win::Point centre = PixelOf(hut->GetPos());
    // Huts of one model share their volume: it stands where the list last
    // put it, at whichever hut came last.
    GeoBase3D* volume = hut->GetMainBV();
    volume->SetPos(hut->GetPos());
    for (int dy = -160; dy <= 160; dy += 8) {
      for (int dx = -160; dx <= 160; dx += 8) {
        const plat::win::Point p{centre.x + dx, centre.y + dy};
        if (p.x < 60 || p.y < 60 || p.x > client.Width() - 60 || p.y > client.Height() - 60) continue;
        GeoLine3D line;
        SvrPLine::GetInst()->ScrToPickLine(&line, static_cast<float>(p.x), static_cast<float>(p.y));
        if (!volume->IntersectLine(&line, nullptr)) continue;
        if (play_->GetPlayers().Pick(&line) != nullptr || play_->GetNpcs().Pick(&line) != nullptr) continue;
        return p;
      }
    }
    return std::nullopt;
  }
  bool Shown(u32 id) {
    const Dwarf_W* window = play_->GetInterface().Get_Wnd(id);
    return window != nullptr && window->IsActive();
  }
  enum class Over { kNothing, kMessageOk, kMessageFrame };
  // The message box shown with its OK button, or a corner of its frame
  // clear of every element, on the pixel.
  void MessageOver(plat::win::Point pixel, Over part) {
    Dwarf_W* box = play_->GetInterface().Get_Wnd(L003_Map::kMessageWindow);
    const Dwarf_T* ok = play_->GetInterface().Get_Deco(kMessageOk);
    ASSERT_TRUE(box != nullptr && ok != nullptr);
    ASSERT_EQ(ok->GetOwner(), box);
    box->Set_Active(1);
    const plat::win::Point okCentre{ok->GetX() + ok->GetWidth() / 2, ok->GetY() + ok->GetHeight() / 2};
    const plat::win::Point inside = part == Over::kMessageOk ? okCentre : plat::win::Point{3, box->GetHeight() - 3};
    box->Set_Pos(pixel.x - inside.x, pixel.y - inside.y, 0, 0);
    ASSERT_EQ(play_->GetInterface().WindowAt(pixel), box);
  }
};

TEST_F(HeldPressTest, APressAWindowTookClicksNoBuildingBehindItWhileTheOpenLandDoes) {
  EnterWorld();
  // The map objects near the camera come in on the clip timer.
  for (int i = 0; i < 200 && ElderHut() == nullptr; ++i) {
    plat::sys::Sleep(10);
    Frames(1, 0.02f);
  }
  EntBase* hut = ElderHut();
  ASSERT_NE(hut, nullptr) << "the elder's hut is not near the entry";
  const std::optional<plat::win::Point> pixel = PixelOnHut(hut);
  ASSERT_TRUE(pixel.has_value()) << "the elder's hut does not show";
  const struct {
    const char* where;
    Over over;
    bool messageLeft;
    bool elderSpeaks;
  } cases[] = {
      {"the message box's OK over the hut", Over::kMessageOk, false, false},
      {"the message box's frame over the hut", Over::kMessageFrame, true, false},
      {"the open land over the hut", Over::kNothing, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    play_->GetInterface().Get_Wnd(kElderWordsWindow)->Set_Active(0);
    if (c.over != Over::kNothing) {
      ASSERT_NO_FATAL_FAILURE(MessageOver(*pixel, c.over));
    }
    HoldLeft(*pixel, 3);
    Frames(1, 0.02f);
    EXPECT_EQ(Shown(L003_Map::kMessageWindow), c.messageLeft);
    EXPECT_EQ(Shown(kElderWordsWindow), c.elderSpeaks);
    play_->GetInterface().Get_Wnd(L003_Map::kMessageWindow)->Set_Active(0);
  }
}

}  // namespace
