#pragma once
// ProtocolFrame, the unit on the wire in both directions of the game protocol
// (the base library's frame, shared with the billing protocol).
#include "base/FrameFormat.h"
