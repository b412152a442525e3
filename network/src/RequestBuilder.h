#pragma once
// The request builders: a request's fields written in table order into one
// frame, then handed to the connection.
#include "FieldCodecs.h"
#include "FrameBuilder.h"
#include "corvant/ProtocolFields.h"
#include "corvant/ProtocolFrame.h"

namespace corvant {

template <ProtocolMsgId Id, class FieldList>
struct Request;

template <ProtocolMsgId Id, class... Kinds>
struct Request<Id, Fields<Kinds...>> {
  static void Build(FrameBuilder& builder, ParamOf<Kinds>... values) {
    (RequestField<Kinds>::Write(builder, values), ...);
  }
  static void Send(ParamOf<Kinds>... values);
};

// Sends a built request, or writes why it cannot go to the error log.
void SendRequest(FrameBuilder& builder);

template <ProtocolMsgId Id, class... Kinds>
void Request<Id, Fields<Kinds...>>::Send(ParamOf<Kinds>... values) {
  FrameBuilder builder(Id);
  Build(builder, values...);
  SendRequest(builder);
}

}  // namespace corvant
