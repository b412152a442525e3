// Any text as a play script: read (or refused with its line), then every
// statement kept compiled and run against a host that only writes down its
// calls, without a crash or a read past an instruction's text.
#include <cstdint>
#include <vector>

#include "ScrRecorder.h"
#include "script/ScrParser.h"
#include "script/TScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  ScrParser parser;
  parser.Parse(text.data(), static_cast<u32>(text.size()));
  ScrRecorder host;
  TScript script;
  script.Create(static_cast<IScrDecode*>(&host));
  script.Compile(parser);
  while (script.GetQueued() > 0) script.Update(0.0f, nullptr);
  return 0;
}
