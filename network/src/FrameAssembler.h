#pragma once
// The game library's reassembly buffer: frames up to the largest the game
// server may send.
#include "base/FrameAssembly.h"

namespace corvant {

using base::FrameList;
using FrameAssembler = base::BasicFrameAssembler<ProtocolFrame::kMaxReceiveLength>;

}  // namespace corvant
