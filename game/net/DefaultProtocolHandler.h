#pragma once
// The game's protocol handler that ignores every callback: installed by the
// modules that run without a server, and the base the other handlers refine.
#include "corvant/IProtocolHandler.h"
#include "corvant/ProtocolMacros.h"

class DefaultProtocolHandler : public IProtocolHandler {
 public:
  DefaultProtocolHandler() = default;
  virtual ~DefaultProtocolHandler() = default;

  void OnConnect() override {}
  void OnSocketError(int) override {}
  void OnClose() override {}
  void OnProtocolEvent(std::uint32_t, std::uint32_t, std::uint32_t) override {}
  void OnProtocolMoveMap(std::uint16_t) override {}

#define CORVANT_INCOMING(id, name, ...) \
  void OnProtocol##name(CORVANT_PARAM_TYPES(__VA_ARGS__)) override {}
#include "corvant/ProtocolTable.def"
};
