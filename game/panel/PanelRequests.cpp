/*
 * Sends each panel request through the matching network library function, behind one instance
 * shared by the whole process.
 */
#include "PanelRequests.h"

#include "corvant/Corvant.h"

namespace {

class NetworkRequests final : public PanelRequests {
 public:
  void ChatNormal(const char* line) override { SendChatNormal(line); }
  void ChatWhisper(const char* name, const char* line) override { SendChatWhisper(name, line); }
  void ChatShout(const char* line) override { SendChatShout(line); }
  void ChatParty(const char* line) override { SendChatParty(line); }
  void StatusUp(u8 kind) override { SendMainInterfaceStatusUp(kind); }
};

}  // namespace

PanelRequests& PanelRequests::Network() {
  // Built on the first call; every later call returns the same object.
  static NetworkRequests requests;
  return requests;
}
