// The key table: window keys with their buttons, the camera views, the help
// event and the quick magic, each through the platform's key input.
#include <gtest/gtest.h>

#include <string>

#include "Camera.h"
#include "Console.h"
#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "InputTestSupport.h"
#include "SvrEnv.h"
#include "character/EntChar.h"
#include "platform/win/keys.h"

namespace {

namespace vk = plat::win::vk;

class KeyTest : public PlayInputTest {
 protected:
  Dwarf_W* Window(u32 id) { return play_->GetInterface().Get_Wnd(id); }
  Dwarf_T* Element(u32 id) { return play_->GetInterface().Get_Deco(id); }
};

TEST_F(KeyTest, WindowKeysToggleTheWindowWithItsButtonAndADisabledButtonStaysPut) {
  EnterWorld();
  const struct {
    int key;
    u32 window, button;
  } keys[] = {{'S', 1000, 11}, {'I', 2000, 21}, {'M', 3000, 31}, {vk::kTab, 4000, 41},
              {'P', 5900, 51}, {'O', 7000, 71},  {vk::kEscape, 7000, 71}};
  for (const auto& k : keys) {
    SCOPED_TRACE("key " + std::to_string(k.key));
    Dwarf_W* window = Window(k.window);
    Dwarf_T* button = Element(k.button);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(button, nullptr);
    button->Set_Event(0);
    window->Set_Active(0);
    Key(k.key);
    // Frames between the presses: the button's own rules run with the
    // pointer elsewhere and must leave it on.
    Frames(2, 0.02f);
    EXPECT_TRUE(window->IsActive());
    EXPECT_EQ(button->GetState(), 1);
    Key(k.key);
    Frames(2, 0.02f);
    EXPECT_FALSE(window->IsActive());
    EXPECT_EQ(button->GetState(), 0);
  }
  // The status button in state 2 opens as from 0, and a disabled one does nothing.
  Dwarf_W* status = Window(1000);
  Dwarf_T* button = Element(11);
  ASSERT_NE(status, nullptr);
  ASSERT_NE(button, nullptr);
  button->Set_Event(2);
  Key('S');
  EXPECT_TRUE(status->IsActive());
  EXPECT_EQ(button->GetState(), 1);
  status->Set_Active(0);
  button->Set_Event(3);
  Key('S');
  EXPECT_FALSE(status->IsActive());
  EXPECT_EQ(button->GetState(), 3);
}

// The bar's buttons clicked as a player does: each opens its window, and a
// second click closes it again; a key and a click on the same pair agree.
TEST_F(KeyTest, EachBarButtonOpensAndClosesItsWindow) {
  EnterWorld();
  const struct {
    u32 button, window;
    int key;
  } pairs[] = {{11, 1000, 'S'}, {21, 2000, 'I'}, {31, 3000, 'M'}, {41, 4000, vk::kTab}, {51, 5900, 'P'}, {71, 7000, 'O'}};
  for (const auto& p : pairs) {
    SCOPED_TRACE("button " + std::to_string(p.button));
    Dwarf_W* window = Window(p.window);
    Dwarf_T* button = Element(p.button);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(window->IsActive());
    const Dwarf_W* bar = button->GetOwner();
    const plat::win::Point on{bar->GetLeft() + button->GetX() + 10, bar->GetTop() + button->GetY() + 8};
    Click(on, vk::kLButton);
    Frames(2, 0.02f);
    EXPECT_TRUE(window->IsActive());
    EXPECT_EQ(button->GetState(), 1);
    Click(on, vk::kLButton);
    Frames(2, 0.02f);
    EXPECT_FALSE(window->IsActive());
    // Opened with the key, closed with the button, and the other way round.
    Key(p.key);
    Frames(2, 0.02f);
    EXPECT_TRUE(window->IsActive());
    Click(on, vk::kLButton);
    Frames(2, 0.02f);
    EXPECT_FALSE(window->IsActive());
    Click(on, vk::kLButton);
    Frames(2, 0.02f);
    Key(p.key);
    Frames(2, 0.02f);
    EXPECT_FALSE(window->IsActive());
    // Off, and lit as the pointer still rests on it.
    EXPECT_EQ(button->GetState(), DecoState::kOver);
  }
}

// A message the player must answer stays on top of a window opened after
// it, so its OK is always there to be clicked.
TEST_F(KeyTest, AWindowOpenedAfterAMessageStaysUnderIt) {
  EnterWorld();
  Dwarf_W* message = Window(998);
  Dwarf_W* bag = Window(2000);
  ASSERT_NE(message, nullptr);
  ASSERT_NE(bag, nullptr);
  message->Set_Active(1);
  Key('I');
  Frames(2, 0.02f);
  ASSERT_TRUE(bag->IsActive());
  // Where the two overlap, the message is the one drawn and clicked.
  const plat::win::Point overlap{bag->GetLeft() + 4, message->GetTop() + message->GetHeight() / 2};
  ASSERT_TRUE(message->Contains(overlap));
  ASSERT_TRUE(bag->Contains(overlap));
  EXPECT_EQ(play_->GetInterface().WindowAt(overlap), message);
  const Dwarf_T* ok = Element(116);
  ASSERT_NE(ok, nullptr);
  Click({message->GetLeft() + ok->GetX() + 10, message->GetTop() + ok->GetY() + 8}, vk::kLButton);
  Frames(1, 0.02f);
  EXPECT_FALSE(message->IsActive());
  EXPECT_TRUE(bag->IsActive());
}

TEST_F(KeyTest, EscapeAlsoHidesTheMessageAndEnterOpensTheChatLine) {
  EnterWorld();
  Dwarf_W* message = Window(998);
  ASSERT_NE(message, nullptr);
  message->Set_Active(1);
  Key(vk::kEscape);
  EXPECT_FALSE(message->IsActive());
  message->Set_Active(1);
  Key(vk::kReturn);
  EXPECT_FALSE(message->IsActive());
  EXPECT_TRUE(play_->GetChatBox().IsActivate());
  EXPECT_TRUE(play_->GetChatPanel().IsOpen());
}

TEST_F(KeyTest, CameraViewsPutTheEyeBesideTheCharacterUnlessTheCameraIsMoving) {
  EnterWorld();
  Camera* camera = Camera::GetInst();
  const struct {
    int key;
    u8 view;
    Vec3D offset;
  } views[] = {{vk::kF1 + 4, 0, Vec3D(0.0f, 61.0f, -50.0f)},
               {vk::kF1 + 5, 1, Vec3D(0.734375f, 124.261803f, -56.8341064f)},
               {vk::kF1 + 6, 2, Vec3D(-4.35253811f, 37.3027039f, -49.7138672f)}};
  for (const auto& v : views) {
    SCOPED_TRACE(static_cast<int>(v.view));
    const Vec3D at = camera->GetAt();
    Key(v.key);
    EXPECT_EQ(play_->GetCameraView(), v.view);
    const Vec3D expected = Own()->GetPos() + v.offset;
    EXPECT_NEAR(camera->GetPos().x, expected.x, 1e-3f);
    EXPECT_NEAR(camera->GetPos().y, expected.y, 1e-3f);
    EXPECT_NEAR(camera->GetPos().z, expected.z, 1e-3f);
    EXPECT_NEAR(camera->GetAt().x, at.x, 1e-3f) << "the look-at point stays";
  }
  camera->SetMoveTo(camera->GetPos() + Vec3D(0.0f, 10.0f, 0.0f), 60000);
  const Vec3D eye = camera->GetPos();
  Key(vk::kF1 + 4);
  EXPECT_EQ(play_->GetCameraView(), 2);
  EXPECT_EQ(camera->GetPos().y, eye.y);
  camera->SetMoveTo(eye, 0);
  camera->Update(0.0f, nullptr);
}

TEST_F(KeyTest, QuickMagicFromAnEmptySlotClearsTheSelectedMagicDisplay) {
  EnterWorld();
  Dwarf_T* shown = Element(91);
  Dwarf_T* text = Element(92);
  Dwarf_T* slot = Element(911);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(slot, nullptr);
  // What an earlier choice left on the display.
  shown->Set_Tex("/Rc/Interface/Frame.png");
  shown->Set_Tex_Event(64, 32, 0);
  shown->Set_Event(2);
  text->Set_Text("Fire");
  ASSERT_NE(shown->GetTex(), nullptr);
  Key('1');
  EXPECT_EQ(shown->GetTex(), slot->GetTex());
  EXPECT_EQ(shown->GetTex(), nullptr);
  EXPECT_FLOAT_EQ(shown->GetU(0), slot->GetU(0));
  EXPECT_EQ(shown->GetState(), 0);
  EXPECT_STREQ(text->GetText(), slot->GetText());
  EXPECT_EQ(Own()->GetMagic().GetSelected(), nullptr);
}

TEST_F(KeyTest, F9SavesACaptureInTheBaseFolderAndSaysSo) {
  EnterWorld();
  Key(vk::kF1 + 8);
  EXPECT_TRUE(PathExists(PathOf("Capture0.bmp")));
  EXPECT_TRUE(ConsoleShows(*play_, SvrEnv::GetInst()->GetSysMsg(6), 0xFFB5D5FA));
  Key(vk::kF1 + 8);
  EXPECT_TRUE(PathExists(PathOf("Capture1.bmp"))) << "a capture never overwrites the one before";
}

}  // namespace
