#pragma once
// An independent model of the incoming messages for the tests: from a field
// list written as the protocol describes it, such as
//   "u8 u32 7*u8 9*(u16 u32) f32 f32 f32 u8 name"
//   "u8 count8{u8 u16 u16 u32 u8}"
// it makes the field bytes of a message with a distinct value in every field,
// and the CallText arguments the handler must receive for them.
//
// Words: u8 u16 u32 f32 raw32 (four untyped bytes, handed on as a u32) key
// (object key) magic (handed on plus 1) kind and killer (the death messages'
// killer kind and killer) name (24-byte text) msg (132-byte text); lists
// count8{...} and count16{...} of u8 u16 u32 f32 magic lname (21-byte text),
// and count8max4{...}, whose arrays are never null; repetition N*word and
// N*(words).
#include <cstddef>
#include <cstdint>
#include <string>

#include "Wire.h"

namespace corvant::testing {

struct OracleOptions {
  std::size_t list_count = 2;
  std::uint8_t killer_kind = 3;  // not 0: the killer is an object key
};

struct OracleMessage {
  peers::Bytes fields;
  std::string arguments;  // "(...)", as CallText writes it
};

// False with `error` set when the field list cannot be read.
bool MakeOracleMessage(const std::string& layout, const OracleOptions& options, OracleMessage* out,
                       std::string* error);

}  // namespace corvant::testing
