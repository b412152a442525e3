// One export per request of the protocol table.
#include "ExportGuard.h"
#include "RequestBuilder.h"
#include "corvant/Corvant.h"

#include <type_traits>

// Each table row expands to two things. The first is a static_assert that the earlier declaration
// of Send<name> has the parameter types the table gives. The second is that function's definition,
// which runs Request<id, fields>::Send inside Guarded, labelled with the export's name.
#define CORVANT_REQUEST(id, name, ...)                                                            \
  static_assert(std::is_same_v<decltype(&Send##name), void (*)(CORVANT_PARAM_TYPES(__VA_ARGS__))>, \
                "Corvant.h differs from ProtocolTable.def: rebuild the target corvant_headers");   \
  void Send##name(CORVANT_PARAMS(__VA_ARGS__)) {                                                  \
    ::corvant::Guarded("Send" #name, [&] {                                                        \
      ::corvant::Request<id, CORVANT_FIELDS(__VA_ARGS__)>::Send(CORVANT_ARGS(__VA_ARGS__));       \
    });                                                                                           \
  }
#include "corvant/ProtocolTable.def"
