#pragma once
// The play logic in the demo village (level 6) with the demo data set, the
// own character (1002) standing in the middle of the village. The land
// description holds the village's and the snowfield's portals, revival
// places and Rocs. Requests can be checked byte for byte against an
// in-process scripted server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeGameServer.h"
#include "DemoWorldFixture.h"
#include "Wire.h"

class TravelTest : public DemoWorldTest {
 public:
  static constexpr u32 kOwn = 1002;
  static constexpr float kX = 360.0f, kY = 8.0f, kZ = 215.0f;

  void SetUp() override;
  void TearDown() override;

  L003_Map& Play() { return *play_; }
  EntChar& Me() { return *play_->GetMyChar(); }
  // Connects the network library to a scripted server that expects exactly
  // these frames, in order.
  void ExpectRequests(const std::vector<peers::Bytes>& frames);
  ::testing::AssertionResult RequestsArrived();
  ::testing::AssertionResult NothingSent();

  bool WindowActive(u32 id) const;
  void SetWindow(u32 id, bool active);
  // The message box's text while it is shown, else "".
  std::string Shown() const;
  static std::string SysMsg(u32 n);
  // Frames of play: update and render.
  void Frames(int count, float elapsed);
  // The back buffer as a PNG for a person to look at; the pixels returned.
  std::vector<uint32_t> Snapshot(const std::string& name);

  static peers::Bytes ExitRequest();
  static peers::Bytes EnterRequest(u16 map, float x, float y, float z);

  std::unique_ptr<peers::FakeGameServer> server_;
};
