#pragma once
// The play logic in the demo village for the chat-line and social tests:
// the own character "Mirelle" and the other player "Tobin" stand there, the
// network library is connected to an in-process server that records every
// request, operator commands are allowed and [Console] CmdStr is "!/*"
// (slash starts a command, asterisk an emote) unless a test changes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Console.h"
#include "InputTestSupport.h"
#include "Wire.h"

class ChatLineTest : public PlayInputTest {
 protected:
  static constexpr std::uint32_t kTobin = 2001;

  void SetUp() override;
  void TearDown() override;

  // Own character and Tobin in the village; the entry's requests are
  // counted so that later ones can be told apart.
  void EnterVillage();
  // A line as the chat box hands it over on Enter.
  void Type(const std::string& line, std::uint32_t code = 0);
  // The requests sent since the entry: waits until at least `expected` have
  // arrived (or a while has passed), then a little longer for any extra.
  std::vector<SentFrame> SentSinceEntry(size_t expected);
  const std::deque<Console::Line>& ChatLines() { return play_->GetChatBox().GetConsole().GetLines(); }
  // The newest chat line's text (without the console's ">") and colour.
  std::string NewestLine();
  std::uint32_t NewestColour();
  // The message box's text while it is shown; empty when it is hidden.
  std::string Notice() const;
  void CloseNotice();
  std::string SysMsg(std::uint32_t n) const;
  EntChar* Tobin() const;

 private:
  size_t entryRequests_ = 0;
  bool opOn_ = false;
  std::string cmdStr_;
};

// The frame of a request with these fields.
inline peers::Bytes RequestFrame(std::uint16_t id, const peers::Wire& fields) { return fields.Frame(id); }
