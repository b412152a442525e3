#pragma once
// The login module's creation pages driven like a player: the demo account
// listed, an empty slot chosen, lines typed into the chat box, elements
// clicked; and the walk through the pages up to a given one.
#include <string>
#include <vector>

#include "LoginTestSupport.h"
#include "login/CharCreation.h"

// Whether two colours differ by at most `tolerance` in each of red, green and blue.
bool NearColour(u32 a, u32 b, int tolerance);

// Who a walk through the pages makes: the gender's and the class's buttons
// and the offered magics it picks.
struct Maker {
  u32 gender = 2002;  // 2001 male, 2002 female
  u32 klass = 3012;   // 3011 to 3014: classes 1, 3, 5, 8
  std::vector<u32> picks = {4111, 4113};
};

class CreationTest : public LoginTest {
 protected:
  // The demo account (two characters, or these) listed and slot 2 (empty)
  // chosen, then "Create": the name page is shown.
  void StartCreation(const std::vector<peers::DemoCharacter>* account = nullptr);
  // Types the text (UTF-8) into whatever has the keyboard, then Enter.
  void TypeLine(const std::string& utf8);
  void Type(const std::string& utf8);
  void PressEnter();
  // Walks with a mage (class 3), female, picks 3 and 7 (or as `maker`
  // says), values +2/0/+1/+1, profile a, b, c, d, up to the page of `state`.
  void WalkTo(s32 state, const std::vector<peers::DemoCharacter>* account = nullptr, const Maker& maker = Maker());
  s32 State() { return Login()->GetState(); }
  const CharCreation::Record& Record() { return Login()->GetCreation().GetRecord(); }
  s32 NumberOf(u32 id);
  u8 StateOf(u32 id);
  // The message window shows system message `number`.
  void ExpectMessage(unsigned number);

  // Set before StartCreation: the server also serves the world a new
  // character enters (the demo play table).
  bool enterTheWorld_ = false;
};
