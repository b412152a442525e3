#pragma once
// An IProtocolHandler that records every call as its CallText ("PCMove(...)",
// and for the first five slots "Connect()", "SocketError(10054)", "Close()",
// "Event(2,3,4)", "MoveMap(7)"). `on_call` runs after each recorded call, for
// tests that act from inside a callback. A test may override an operation to
// look closer at its arguments, and record the call through the base.
#include <functional>
#include <string>
#include <vector>

#include "CallText.h"
#include "corvant/IProtocolHandler.h"
#include "corvant/ProtocolMacros.h"

namespace corvant::testing {

class RecordingHandler : public IProtocolHandler {
 public:
  // Tests derive probes from it.
  virtual ~RecordingHandler() = default;

  std::vector<std::string> calls;
  std::function<void(const std::string& call)> on_call;

  void OnConnect() override { Record("Connect()"); }
  void OnSocketError(int error_code) override {
    Record("SocketError(" + std::to_string(error_code) + ")");
  }
  void OnClose() override { Record("Close()"); }
  void OnProtocolEvent(std::uint32_t type, std::uint32_t command, std::uint32_t parameter) override {
    Record("Event(" + std::to_string(type) + "," + std::to_string(command) + "," +
           std::to_string(parameter) + ")");
  }
  void OnProtocolMoveMap(std::uint16_t map) override {
    Record("MoveMap(" + std::to_string(map) + ")");
  }

#define CORVANT_INCOMING(id, name, ...)                                                        \
  void OnProtocol##name(CORVANT_PARAMS(__VA_ARGS__)) override {                                \
    Record(#name + Describer<CORVANT_FIELDS(__VA_ARGS__)>::Arguments(CORVANT_ARGS(__VA_ARGS__))); \
  }
#include "corvant/ProtocolTable.def"

 private:
  void Record(std::string call) {
    calls.push_back(call);
    if (on_call) on_call(call);
  }
};

}  // namespace corvant::testing
