#pragma once
// The frame both wire protocols (the game's and the billing's) are built of:
//   u8 0xF1, u16 length of the whole frame, u16 message id, the fields, u8 0xF2
// all little-endian. The payload is the id and the fields.
#include <cstddef>
#include <cstdint>

using ProtocolMsgId = std::uint16_t;

namespace ProtocolFrame {

constexpr std::uint8_t kStartByte = 0xF1;
constexpr std::uint8_t kEndByte = 0xF2;
constexpr std::size_t kLengthOffset = 1;
constexpr std::size_t kIdOffset = 3;
constexpr std::size_t kFieldsOffset = 5;
// Start byte, length and end byte around the payload.
constexpr std::size_t kOverhead = 4;
// A message without fields.
constexpr std::size_t kMinLength = 6;
// Requests are built in a frame of at most this size.
constexpr std::size_t kMaxSendLength = 4096;
constexpr std::size_t kMaxPayload = kMaxSendLength - kOverhead;
// The game's incoming frames must fit its reassembly buffer whole.
constexpr std::size_t kMaxReceiveLength = 16384;

}  // namespace ProtocolFrame
