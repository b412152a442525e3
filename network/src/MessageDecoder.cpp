// One decoder per incoming message of the protocol table, found by the
// message id in a table: one indirect call instead of a search through the ids.
#include "MessageDecoder.h"

#include "FieldReader.h"
#include "MessageFields.h"
#include "corvant/ProtocolMacros.h"

#include <algorithm>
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

// Flattened: every field read is inlined into the message's decoder (reached
// through member pointers and nested templates, they would otherwise stay
// calls, one per field). The reader is the decoder's own local, so its
// position and bounds can live in registers instead of memory.
template <auto Operation, class FieldKinds>
[[gnu::flatten]] DispatchResult DecodeMessage(const std::uint8_t* fields, std::size_t size,
                                              IProtocolHandler& handler) {
  FieldReader reader(fields, size);
  return Decode<Operation>(reader, handler, FieldKinds{});
}

constexpr ProtocolMsgId kIncomingIds[] = {
#define CORVANT_INCOMING(id, ...) id,
#include "corvant/ProtocolTable.def"
};
constexpr std::size_t kIdCount = *std::max_element(std::begin(kIncomingIds), std::end(kIncomingIds)) + 1u;

struct DecoderTable {
  MessageDecoder by_id[kIdCount] = {};
  bool duplicate_id = false;
};

constexpr DecoderTable MakeDecoderTable() {
  DecoderTable table;
  auto set = [&table](ProtocolMsgId id, MessageDecoder decoder) {
    if (table.by_id[id] != nullptr) table.duplicate_id = true;
    table.by_id[id] = decoder;
  };
#define CORVANT_INCOMING(id, name, ...) \
  set(id, &DecodeMessage<&IProtocolHandler::OnProtocol##name, CORVANT_FIELDS(__VA_ARGS__)>);
#include "corvant/ProtocolTable.def"
  return table;
}

constexpr DecoderTable kDecoders = MakeDecoderTable();
static_assert(!kDecoders.duplicate_id, "two incoming rows of one build share an id");

}  // namespace

DispatchResult DispatchFrame(const std::uint8_t* frame, std::size_t length,
                             IProtocolHandler& handler) {
  if (frame == nullptr || length < ProtocolFrame::kMinLength) return DispatchResult::kMalformed;
  return RunDecoder(Decoders().Find(FrameId(frame)), frame, length, handler);
}

DecoderTableView Decoders() { return {kDecoders.by_id, kIdCount}; }

}  // namespace corvant
