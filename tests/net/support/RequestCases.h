#pragma once
// Every request of the revision of the build the tests link (the legacy build
// defines CORVANT_OLD_REVISION), written down from the protocol's request
// lists: how to send it through the exports, with a different value in every
// field, and the exact frame that must reach the wire.
#include <functional>
#include <vector>

#include "Wire.h"

namespace corvant::testing {

struct RequestCase {
  const char* name;
  std::function<void()> send;
  peers::Bytes frame;
};

std::vector<RequestCase> AllRequests();

}  // namespace corvant::testing
