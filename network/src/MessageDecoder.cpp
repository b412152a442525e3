// One decoder per incoming message of the protocol table.
#include "MessageDecoder.h"

#include "FieldReader.h"
#include "MessageFields.h"
#include "corvant/ProtocolMacros.h"

#include <type_traits>

namespace corvant {
namespace {

template <auto Operation, class... Kinds>
DispatchResult Decode(FieldReader& reader, IProtocolHandler& handler, Fields<Kinds...>) {
  static_assert(std::is_same_v<decltype(Operation), void (IProtocolHandler::*)(ParamOf<Kinds>...)>,
                "IProtocolHandler.h differs from ProtocolTable.def: rebuild the target corvant_headers");
  MessageFields<Kinds...> fields;
  switch (fields.Read(reader)) {
    case ReadResult::kOk:
      break;
    case ReadResult::kShort:
      return DispatchResult::kMalformed;
    case ReadResult::kTooManyEntries:
      return DispatchResult::kTooManyEntries;
  }
  fields.Apply([&](auto... args) { (handler.*Operation)(args...); });
  return DispatchResult::kDelivered;
}

}  // namespace

DispatchResult DispatchFrame(const std::uint8_t* frame, std::size_t length,
                             IProtocolHandler& handler) {
  if (frame == nullptr || length < ProtocolFrame::kMinLength) return DispatchResult::kMalformed;
  // The end byte is not a field; bytes behind the last field are ignored.
  FieldReader reader(frame + ProtocolFrame::kFieldsOffset, length - ProtocolFrame::kFieldsOffset - 1);
  switch (FrameId(frame)) {
#define CORVANT_INCOMING(id, name, ...) \
  case id:                              \
    return Decode<&IProtocolHandler::OnProtocol##name>(reader, handler, CORVANT_FIELDS(__VA_ARGS__){});
#include "corvant/ProtocolTable.def"
    default:
      return DispatchResult::kUnknownId;
  }
}

}  // namespace corvant
