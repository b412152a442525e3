#pragma once
// What a failed run shows of itself, so that the failure explains itself
// without a second run: what the servers saw, the last input each program
// was sent, and the end of every log the programs wrote in the run folder
// (their standard error, e2e.err, and the network log under logs/ among
// them).
#include <string>
#include <vector>

#include "DemoRun.h"
#include "FakeGameServer.h"
#include "ProgramHook.h"

namespace e2e {

// `billing` is the billing server of a run that has one, else null.
std::string RunReport(const DemoRun& run, const std::vector<const ProgramHook*>& programs,
                      const peers::FakeGameServer* billing = nullptr);

}  // namespace e2e
