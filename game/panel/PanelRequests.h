#pragma once
// The requests the panels send to the game server. The network library
// answers them by default; a test puts a recorder in its place.
#include "TolmTypes.h"

class PanelRequests {
 public:
  virtual ~PanelRequests() = default;
  virtual void ChatNormal(const char* line) = 0;
  virtual void ChatWhisper(const char* name, const char* line) = 0;
  virtual void ChatShout(const char* line) = 0;
  virtual void ChatParty(const char* line) = 0;
  virtual void StatusUp(u8 kind) = 0;

  // The network library's requests.
  static PanelRequests& Network();
};
