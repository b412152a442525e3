#pragma once
// What the script tests share: script files written in code and read back.
#include <string>

#include "ConfigTestSupport.h"
#include "script/ScrParser.h"

// The engine path the tests' scripts are written to.
inline constexpr const char* kTestScript = "/Rc/Script/t.scr";

// Writes the text scrambled as the working directory's Rc/Script/t.scr and
// loads it into the parser.
inline bool LoadScriptText(ScrParser& parser, const std::string& text) {
  WriteEtx(std::string(kTestScript).substr(1), text);
  return parser.Load(kTestScript);
}
