// One export per request of the protocol table.
#include "RequestBuilder.h"
#include "corvant/Corvant.h"

#define CORVANT_REQUEST(id, name, ...)                                      \
  void Send##name(CORVANT_PARAMS(__VA_ARGS__)) {                            \
    ::corvant::Request<id, CORVANT_FIELDS(__VA_ARGS__)>::Send(CORVANT_ARGS(__VA_ARGS__)); \
  }
#include "corvant/ProtocolTable.def"
