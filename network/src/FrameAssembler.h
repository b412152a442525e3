#pragma once
// The game library's reassembly buffer: frames up to the largest the game
// server may send.
#include "corvant/FrameAssembly.h"

namespace corvant {

using FrameAssembler = BasicFrameAssembler<ProtocolFrame::kMaxReceiveLength>;

}  // namespace corvant
