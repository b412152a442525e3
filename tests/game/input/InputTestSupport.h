#pragma once
// The play logic in the world for the input tests: a kernel in a temporary
// folder with the demo data, a frame of the size the game's main frame asks
// for, OpenGL offscreen, the network library connected to an in-process
// server that records every request, and the own character standing on the
// demo valley.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FakeGameServer.h"
#include "KernelTestDir.h"
#include "PsrCd.h"
#include "PsrIni.h"
#include "Vec3D.h"
#include "platform/app/frame_window.h"
#include "platform/win/window.h"
#include "catalogue/ItemDic.h"
#include "catalogue/MagicDic.h"
#include "play/L003_Map.h"

// One request as the server received it.
struct SentFrame {
  std::uint16_t id = 0;
  peers::Bytes bytes;  // the whole frame
};

// The frames of a byte stream, in order; an incomplete tail is left out.
std::vector<SentFrame> FramesOf(const peers::Bytes& stream);

// Whether the chat box's console holds the line in that colour.
bool ConsoleShows(L003_Map& play, const std::string& text, std::uint32_t colour);

class PlayInputTest : public KernelTestDir {
 protected:
  static constexpr std::uint32_t kOwnId = 1002;
  static constexpr std::uint32_t kOtherId = 1003;
  static constexpr std::uint32_t kNpcId = 5001;
  // Where the own character enters the demo valley.
  static Vec3D StartPos() { return Vec3D(360.0f, 8.0f, 215.0f); }

  void SetUp() override;
  void TearDown() override;

  // The own character enters the world and a few frames are drawn.
  void EnterWorld(std::uint32_t ownId = kOwnId);
  // Another player and an NPC (kind 1) on the land.
  void AddOtherPlayer(std::uint32_t id, float x, float z, const char* name);
  void AddNpc(std::uint32_t id, float x, float z);
  // Frames of the play logic: update, draw, messages taken.
  void Frames(int count, float elapsed);
  // The window pixel where a world point is drawn (the back buffer's pixel
  // scaled to the window's client area, as the picture is shown).
  plat::win::Point PixelOf(const Vec3D& world) const;
  // A pixel this far from where the own character stands on the screen.
  plat::win::Point Beside(int dx, int dy) const;
  // A pixel whose pick line meets the character in that list, searched up
  // its body (false: none).
  bool PixelOnCharacter(PlayerList& list, EntChar* character, plat::win::Point* out) const;
  // The land point drawn under a window pixel (false: none).
  bool GroundUnder(plat::win::Point pixel, Vec3D* ground) const;
  // A press and release of the mouse button at a pixel of the play window,
  // through the platform's input (ctrl: with Ctrl held).
  void Click(plat::win::Point point, int button, bool ctrl = false);
  // A left press at a pixel held down while `frames` frames pass, then let
  // go, as a person's press lasts.
  void HoldLeft(plat::win::Point point, int frames);
  // A left click meant for the ground. The map objects that the last frame
  // found under the pointer (where the pointer was then, as the clip timer
  // had them) are forgotten first: they are not what these tests are about.
  void ClickGround(plat::win::Point point, bool ctrl = false);
  // The mouse moved to a pixel of the play window, no button down.
  void MoveMouse(plat::win::Point point);
  // A key press and release through the platform's input.
  void Key(int vk);
  // The requests the server has received so far (after waiting a little
  // for the ones in flight), and those of one message id.
  std::vector<SentFrame> Sent();
  std::vector<SentFrame> SentOf(std::uint16_t id);
  // Waits until a request of this id has arrived beyond `already`.
  bool WaitForRequest(std::uint16_t id, size_t already);

  EntChar* Own() const { return play_->GetMyChar(); }
  // The demo item catalogue for the play logic entered next.
  void LoadItems();
  // The demo magic dictionary for the play logic entered next.
  void LoadMagic();

  plat::app::FrameWindow frame_;
  // What the login module hands play in the game: the character
  // descriptions and tables (item catalogue on request).
  std::unique_ptr<PsrCd> pcDesc_, npcDesc_;
  std::unique_ptr<PsrIni> chDesc_, dynEff_;
  std::unique_ptr<ItemDic> items_;
  std::unique_ptr<PsrIni> magicDesc_;
  std::unique_ptr<MagicDic> magic_;
  std::unique_ptr<L003_Map> play_;
  peers::FakeGameServer server_;

 private:
  std::string script_;
  int initLevel_ = 0;
};
