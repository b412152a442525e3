#pragma once
// System messages with their values filled in. A text from the data is never
// used as a printf format: its conversions are checked against the values
// given, so a stray "%n" or a second "%s" in a message file reads nothing.
#include <initializer_list>
#include <string>

#include "DataFormat.h"
#include "SvrEnv.h"
#include "TolmTypes.h"

namespace play_text {

// System message `number` of the configuration, filled with the values.
inline std::string SysMsg(u32 number, std::initializer_list<Tolm::FormatArg> values) {
  const std::string format = SvrEnv::GetInst()->GetSysMsg(number);
  return Tolm::FormatData(format.c_str(), values);
}

}  // namespace play_text
