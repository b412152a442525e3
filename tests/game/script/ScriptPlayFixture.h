#pragma once
// The play logic in a test directory with the demo data, on the fake clock:
// the own character Mirelle (1002) stands in the village at (360, 8, 215)
// and another player, Tobin (2001), near her at (382, 8, 221).
#include <memory>
#include <string>

#include "PlayLogicFixture.h"
#include "PsrCd.h"
#include "PsrIni.h"
#include "character/EntChar.h"

class ScriptPlayTest : public PlayLogicFixture {
 protected:
  static constexpr u32 kOwnId = 1002;
  static constexpr u32 kOtherId = 2001;

  void SetUp() override;
  void BeforeCreate(L003_Map& play) override;

  // Creates the play logic and enters the village with both characters.
  bool Enter();
  // Compiles the text into the play logic's script.
  bool Queue(const std::string& text);
  // Play frames of `elapsed` seconds until the script's queue is empty
  // (at most `frames`), the fake clock moving `stepMs` each frame.
  void RunScript(u32 stepMs, float elapsed = 0.016f, int frames = 1000);

  EntChar* Own() const { return play_->GetMyChar(); }
  EntChar* Other() const { return static_cast<EntChar*>(play_->GetPlayers().Find(kOtherId)); }
  IScrDecode& Host() const { return *play_; }
  // The console's newest line, "" when it has none.
  std::string NewestLine() const;
  u32 NewestColour() const;
  size_t ConsoleLines() const;
  // Error file lines; whether one of them holds the text.
  std::vector<std::string> Errors() const;
  bool HasError(const std::string& text) const;

  PsrCd pcDesc_;
  PsrIni dynEffects_;
};
