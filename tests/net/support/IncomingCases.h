#pragma once
// The incoming messages written down from the protocol's message lists, in
// slot order, for the revision of the build the tests link (the legacy build
// defines CORVANT_OLD_REVISION), and decoding one frame with a recording
// handler.
#include <cstdint>
#include <string>
#include <vector>

#include "MessageDecoder.h"
#include "Wire.h"
#include "WireOracle.h"

namespace corvant::testing {

struct IncomingCase {
  std::uint16_t id;
  const char* name;    // the operation, without "OnProtocol"
  const char* fields;  // WireOracle words, in wire order
};

// Slots 5 onwards.
const std::vector<IncomingCase>& IncomingCases();
const IncomingCase& CaseNamed(const std::string& name);

// The fields of the case's message with a distinct value in each, and the
// arguments they must reach the handler as.
OracleMessage Oracle(const IncomingCase& c, OracleOptions options = {});

// The calls one frame makes; the dispatch must answer `expected_result`.
std::vector<std::string> Decode(const peers::Bytes& frame, DispatchResult expected_result);

}  // namespace corvant::testing
