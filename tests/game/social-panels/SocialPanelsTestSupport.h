#pragma once
// What the social panel tests share: the engine started without a window,
// the demo play layout and locale tables copied from the built data set, a
// small dialogue file of its own ("PanelTest", read by the help panel in
// place of the demo's "Dialog"), and the three panels created on them.
#include <gtest/gtest.h>

#include <string>

#include "Interface.h"
#include "PsrIni.h"
#include "UiTestSupport.h"
#include "panel/HelpPanel.h"
#include "panel/PartyPanel.h"
#include "panel/RocPanel.h"

namespace social_test {

// The locale name of the test dialogues and their text.
inline constexpr const char* kTestDialogs = "PanelTest";
std::string TestDialogText();

}  // namespace social_test

class SocialPanelTest : public InterfaceKernelTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The help panel reading the locale file of that name.
  void CreateHelp(const char* locale);
  std::string Text(u32 id) const;
  // The element's event state; 0xFF when the layout lacks it.
  u8 State(u32 id) const;
  bool Active(u32 window) const;

  PsrIni chDesc_;
  HelpPanel help_;
  RocPanel roc_;
  PartyPanel party_;
};
