#pragma once
// The text form of a FakeGameServer script, one step a line ('#' starts a
// comment):
//   expect <hex bytes>              the client sends exactly these bytes next
//   expect-frame <id> <hex fields>  ... this message's frame
//   send <hex bytes>                send these bytes
//   frame <id> <hex fields>         send this message's frame
//   pieces <n>,<n>,... <hex bytes>  send in pieces of these sizes, then the rest
//   close                           close the server's side (the client sees it)
//   reset                           break the connection
// Ids are hex ("0501" or "0x0501").
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include "FakeGameServer.h"

namespace peers {

// A hex message id of at most 16 bits ("0501" or "0x0501").
bool ParseScriptId(const std::string& word, std::uint16_t* id);

// Reads a script or table text a line at a time ('#' starts a comment, blank
// lines are skipped): `read` gets each line's first word, the words after it
// and the line's number, and answers whether it could use them. False, with
// `error` (when given) naming the first line it could not.
bool ForEachScriptLine(const std::string& text,
                       const std::function<bool(const std::string& verb, std::istringstream& words, int number)>& read,
                       std::string* error);

// Adds the script's steps; false with `error` naming the bad line.
bool ParseServerScript(const std::string& text, FakeGameServer* server, std::string* error);

}  // namespace peers
