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
#include <string>

#include "FakeGameServer.h"

namespace peers {

// Adds the script's steps; false with `error` naming the bad line.
bool ParseServerScript(const std::string& text, FakeGameServer* server, std::string* error);

}  // namespace peers
