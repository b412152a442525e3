// The normal flow against the demo server: the list of the account, choosing
// a character and entering the world with the wait pointer, deleting one,
// lists of every length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "LoginTestSupport.h"
#include "Logic.h"
#include "character/EntChar.h"
#include "SharedGameData.h"
#include "SvrD3D.h"
#include "platform/gfx/device.h"
#include "platform/win/input.h"
#include "platform/win/pointer.h"
#include "play/L003_Map.h"

namespace {

// The colour the login screen is cleared to, under everything drawn.
constexpr u32 kScreenColour = 0x7F7F7F;
// A channel this far from the backdrop's tells something drawn over it.
constexpr int kOverBackdrop = 16;
// The demo figure stands about this high, in world units.
constexpr float kFigureHeight = 12.0f;

bool OverBackdrop(u32 pixel, u32 backdrop) {
  for (unsigned shift : {0u, 8u, 16u}) {
    const int a = static_cast<int>(pixel >> shift & 0xFF), b = static_cast<int>(backdrop >> shift & 0xFF);
    if (std::abs(a - b) > kOverBackdrop) return true;
  }
  return false;
}

// Pixels of the box drawn over the backdrop. The backdrop is the same along a
// row, so the screen's left edge, where nothing else is drawn, gives it.
int CountOverBackdrop(const std::vector<u32>& frame, int width, int left, int top, int right, int bottom) {
  const auto at = [&](int x, int y) {
    return frame[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] & 0xFFFFFF;
  };
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) n += OverBackdrop(at(x, y), at(0, y));
  }
  return n;
}

// The mean brightness (0-255) of what is drawn over the backdrop between a
// listed figure's feet and head.
double FigureBrightness(const std::vector<u32>& frame, int width, const Vec3D& feetAt) {
  const int height = static_cast<int>(frame.size()) / width;
  const ScreenPoint feet = ScreenOf(feetAt, width, height);
  const ScreenPoint head = ScreenOf(Vec3D(feetAt.x, feetAt.y + kFigureHeight, feetAt.z), width, height);
  double sum = 0;
  int n = 0;
  for (int y = std::max(head.y, 0); y < std::min(feet.y, height); ++y) {
    const u32 backdrop = frame[static_cast<size_t>(y) * static_cast<size_t>(width)] & 0xFFFFFF;
    for (int x = std::max(feet.x - 30, 0); x < std::min(feet.x + 30, width); ++x) {
      const u32 pixel = frame[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      if (!OverBackdrop(pixel & 0xFFFFFF, backdrop)) continue;
      sum += ((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / 3.0;
      ++n;
    }
  }
  return n > 0 ? sum / n : 0.0;
}

using LoginFlowTest = LoginTest;

TEST_F(LoginFlowTest, DemoAccountIsListedAndTheChosenCharacterEntersTheWorld) {
  StartDemoServer();
  StartFrame();
  ASSERT_EQ(CurrentLogic(), 1);
  ASSERT_TRUE(WaitForList());
  L001_Login* login = Login();
  EXPECT_TRUE(login->IsInputOn());
  EXPECT_FALSE(login->IsWaiting());
  EXPECT_TRUE(WindowOn(L001_Login::kWndList));
  EXPECT_FALSE(WindowOn(L001_Login::kWndMessage));
  EXPECT_EQ(ElementText(81), "Aldren");
  EXPECT_EQ(ElementText(82), "Lv   12");
  EXPECT_EQ(ElementText(56), ElementText(3011));
  EXPECT_EQ(ElementText(83), "Mirelle");
  EXPECT_EQ(ElementText(84), "Lv   7");
  EXPECT_EQ(ElementText(57), ElementText(3012));
  for (u32 empty : {85u, 86u, 58u, 87u, 88u, 59u}) EXPECT_EQ(ElementText(empty), "") << empty;

  // Every listed character stands in its slot as a character entity.
  for (int i = 0; i < 2; ++i) EXPECT_NE(login->GetSlot(i)->GetCharacter(), nullptr) << "slot " << i;
  const std::vector<u32> list = Snapshot("character_list");
  ASSERT_FALSE(list.empty());
  const int w = SnapshotWidth();
  const int h = static_cast<int>(list.size()) / w;
  EXPECT_EQ(PixelAt(list, 10, 10) & 0xFFFFFF, kScreenColour) << std::hex << PixelAt(list, 10, 10);
  EXPECT_GT(CountOverBackdrop(list, w, 100, 400, 700, 570), 10000) << "the list window";
  // The two empty slots say so, in the grey of a slot not selected.
  EXPECT_GT(CountOverBackdrop(list, w, 370, 230, 420, 250), 20) << "\"Empty\" of slot 2";
  EXPECT_GT(CountOverBackdrop(list, w, 490, 230, 540, 250), 20) << "\"Empty\" of slot 3";
  // Each listed character stands as a whole figure over its slot's button,
  // above the list window: a figure's worth of pixels from its feet to its
  // head, the upper half (head, chest, arms) as well as the legs.
  const Dwarf_W* listWindow = login->GetInterface().Get_Deco(91)->GetOwner();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    const Dwarf_T* button = login->GetInterface().Get_Deco(91 + static_cast<u32>(i));
    const int buttonLeft = listWindow->GetLeft() + button->GetX();
    const Vec3D at = login->GetSlot(i)->GetCharacter()->GetPosition();
    const ScreenPoint feet = ScreenOf(at, w, h);
    const ScreenPoint head = ScreenOf(Vec3D(at.x, at.y + kFigureHeight, at.z), w, h);
    EXPECT_GE(feet.x, buttonLeft);
    EXPECT_LE(feet.x, buttonLeft + button->GetWidth());
    EXPECT_LE(feet.y, listWindow->GetTop());
    ASSERT_GE(head.y, 0);
    ASSERT_GT(feet.y - head.y, 60) << "a figure too small to see";
    const int middle = (head.y + feet.y) / 2;
    const int left = std::max(feet.x - 30, 0), right = std::min(feet.x + 30, w);
    EXPECT_GT(CountOverBackdrop(list, w, left, head.y, right, middle), 600) << "head and chest";
    EXPECT_GT(CountOverBackdrop(list, w, left, middle, right, feet.y), 600) << "legs";
  }

  ClickElement(92);
  EXPECT_EQ(login->GetSelected(), 1);
  // "Enter" twice before the answer can come: one request.
  login->OnLBUp(0, L001_Login::kElemEnter, 0);
  EXPECT_TRUE(login->IsWaiting());
  EXPECT_EQ(login->GetState(), L001_Login::kStateWaiting);
  EXPECT_FALSE(WindowOn(L001_Login::kWndList));
  login->OnLBUp(0, L001_Login::kElemEnter, 0);
  EXPECT_EQ(Logic::GetExcVal_u32(0), 1002u);

  ASSERT_TRUE(RunUntil([this] { return CurrentLogic() == 3; }));
  auto* play = dynamic_cast<L003_Map*>(frame_->GetLogic());
  ASSERT_NE(play, nullptr);
  // The play module asks for the chosen character's shape first.
  ASSERT_TRUE(RunUntil([this] { return server_->requests().size() >= 3; }));
  const std::vector<std::uint16_t> sent = server_->requests();
  EXPECT_EQ(std::vector<std::uint16_t>(sent.begin(), sent.begin() + 3),
            (std::vector<std::uint16_t>{0x0101, 0x0102, 0x0105}));
  // The shared data stayed with the frame for the play module.
  for (SharedSlot slot : {SharedSlot::kPcDesc, SharedSlot::kNpcDesc, SharedSlot::kItemDic, SharedSlot::kEffectDic,
                          SharedSlot::kMagicDic, SharedSlot::kDynEffIni, SharedSlot::kChDesc, SharedSlot::kMagicDesc}) {
    EXPECT_TRUE(frame_->GetSharedData().Has(slot)) << static_cast<int>(slot);
  }
  EXPECT_FALSE(quit_);
}

TEST_F(LoginFlowTest, EnteringShowsTheWaitPointerUntilThePointerMovesOverTheWindow) {
  StartDemoServer();
  StartFrame();
  ASSERT_TRUE(WaitForList());
  // Over the window the desktop's pointer is put away for the engine's cursor.
  plat::win::InjectMouseMove(frame_->Handle(), plat::win::Point{400, 300});
  RunFrame();
  EXPECT_EQ(plat::win::GetSystemPointer(), plat::win::SystemPointer::kNone);
  EXPECT_TRUE(SvrD3D::GetInst()->Get3DDev()->GetCursorState().visible);

  ClickElement(92);
  ASSERT_EQ(Login()->GetSelected(), 1);
  Login()->OnLBUp(0, L001_Login::kElemEnter, 0);
  ASSERT_TRUE(Login()->IsWaiting());
  EXPECT_EQ(plat::win::GetSystemPointer(), plat::win::SystemPointer::kWait);
  // The next move over the window shows the engine's cursor again.
  plat::win::InjectMouseMove(frame_->Handle(), plat::win::Point{420, 310});
  RunFrame();
  EXPECT_EQ(plat::win::GetSystemPointer(), plat::win::SystemPointer::kNone);
  EXPECT_TRUE(SvrD3D::GetInst()->Get3DDev()->GetCursorState().visible);
  plat::win::SetSystemPointer(plat::win::SystemPointer::kArrow);
}

TEST_F(LoginFlowTest, DeleteIsConfirmedThenTheAccountIsListedAgain) {
  StartDemoServer();
  StartFrame();
  ASSERT_TRUE(WaitForList());
  L001_Login* login = Login();
  ClickElement(91);
  ClickElement(L001_Login::kElemDelete);
  EXPECT_TRUE(WindowOn(L001_Login::kWndDelete));
  EXPECT_FALSE(WindowOn(L001_Login::kWndList));
  Snapshot("delete_confirm");
  ClickElement(L001_Login::kElemDeleteNo);
  EXPECT_TRUE(WindowOn(L001_Login::kWndList));
  EXPECT_EQ(login->GetState(), L001_Login::kStateList);

  ClickElement(L001_Login::kElemDelete);
  ClickElement(L001_Login::kElemDeleteYes);
  EXPECT_EQ(ElementText(L001_Login::kElemMessageText), SysMsg(L001_Login::kMsgDeleting));
  ASSERT_TRUE(RunUntil([&] { return login->GetState() == L001_Login::kStateList; }));
  EXPECT_EQ(ElementText(81), "Mirelle");
  EXPECT_EQ(ElementText(83), "");
  EXPECT_EQ(login->GetSlot(1), nullptr);
  EXPECT_EQ(server_->requests(), (std::vector<std::uint16_t>{0x0101, 0x0104, 0x0101}));
}

struct ListCase {
  const char* name;
  int count;
};

TEST_F(LoginFlowTest, ListsOfEveryLengthFillTheirSlots) {
  // Four slots: of a longer list the first four are shown.
  const ListCase cases[] = {{"empty", 0}, {"one", 1}, {"full", 4}, {"five", 5}};
  const char* const names[] = {"Anna", "Bero", "Cato", "Dina", "Emil"};
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<peers::DemoCharacter> account;
    for (int i = 0; i < c.count; ++i) {
      account.push_back(MakeCharacter(static_cast<std::uint32_t>(500 + i), names[i], static_cast<std::uint8_t>(i + 1),
                                      static_cast<std::uint8_t>(i % 2 == 0 ? 5 : 8)));
    }
    StartDemoServer(&account);
    StartFrame();
    ASSERT_TRUE(WaitForList());
    L001_Login* login = Login();
    for (int i = 0; i < L001_Login::kSlotCount; ++i) {
      const u32 nameElement = L001_Login::kElemFirstName + 2 * static_cast<u32>(i);
      EXPECT_EQ(ElementText(nameElement), i < c.count ? names[i] : "") << "slot " << i;
      EXPECT_EQ(login->GetSlot(i) != nullptr, i < c.count) << "slot " << i;
    }
    Snapshot(std::string("list_") + c.name);
    if (c.count == 0) {
      ClickElement(L001_Login::kElemEnter);
      EXPECT_EQ(ElementText(L001_Login::kElemMessageText), SysMsg(L001_Login::kMsgNoCharacter));
      EXPECT_TRUE(WindowOn(L001_Login::kWndMessage));
      Snapshot("message_no_character");
      ClickElement(L001_Login::kElemMessageButton);
      EXPECT_TRUE(WindowOn(L001_Login::kWndList));
      EXPECT_EQ(login->GetState(), L001_Login::kStateList);
    } else {
      // Enter without a selection, then delete of an empty slot.
      ClickElement(L001_Login::kElemEnter);
      EXPECT_EQ(ElementText(L001_Login::kElemMessageText), SysMsg(L001_Login::kMsgNoSlot));
      ClickElement(L001_Login::kElemMessageButton);
      if (c.count < L001_Login::kSlotCount) {
        ClickElement(L001_Login::kElemFirstSlot + 3);
        ClickElement(L001_Login::kElemDelete);
        EXPECT_EQ(ElementText(L001_Login::kElemMessageText), SysMsg(L001_Login::kMsgSlotEmpty));
        ClickElement(L001_Login::kElemMessageButton);
      }
    }
    EXPECT_EQ(server_->requests(), std::vector<std::uint16_t>{0x0101}) << "no request from these clicks";
    frame_.reset();
    server_->Stop();
  }
}

TEST_F(LoginFlowTest, TheSelectedFigureStandsInFullLightAndTheOthersDimmed) {
  StartDemoServer();
  StartFrame();
  ASSERT_TRUE(WaitForList());
  L001_Login* login = Login();
  const Vec3D at[2] = {login->GetSlot(0)->GetCharacter()->GetPosition(),
                       login->GetSlot(1)->GetCharacter()->GetPosition()};
  for (int chosen = 0; chosen < 2; ++chosen) {
    SCOPED_TRACE("slot " + std::to_string(chosen) + " chosen");
    ClickElement(91 + static_cast<u32>(chosen));
    ASSERT_EQ(login->GetSelected(), chosen);
    const std::vector<u32> frame = Snapshot("character_list_chosen_" + std::to_string(chosen));
    ASSERT_FALSE(frame.empty());
    const double lit = FigureBrightness(frame, SnapshotWidth(), at[chosen]);
    const double dimmed = FigureBrightness(frame, SnapshotWidth(), at[1 - chosen]);
    EXPECT_GT(lit, 40.0) << "the chosen figure is drawn";
    EXPECT_GT(lit, dimmed * 1.3) << "lit " << lit << ", dimmed " << dimmed;
  }
}

}  // namespace
