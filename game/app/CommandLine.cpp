/*
 * Splits the text on whitespace and takes the third word as the billing number only when
 * ParseInt32 accepts all of it; any words after the third are ignored.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

bool ParseInt32(const std::string& word, int* out) {
  const char* begin = word.c_str();
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(begin, &end, 10);
  // An empty word, trailing characters such as "12x", or a value beyond long long all fail.
  if (end == begin || *end != '\0' || errno == ERANGE) return false;
  // "2147483648" parses as a long long but is over the int range, so it is refused.
  if (value < -2147483648LL || value > 2147483647LL) return false;
  *out = static_cast<int>(value);
  return true;
}

}  // namespace

CommandLine CommandLine::Parse(const std::string& text) {
  CommandLine line;
  line.bMode = !text.empty();
  if (!line.bMode) return line;
  std::istringstream words(text);
  std::string user;
  std::string placeholder;
  std::string number;
  // With fewer than three words bHasNumber stays false and nNumber stays 0.
  if (words >> user >> placeholder >> number) line.bHasNumber = ParseInt32(number, &line.nNumber);
  return line;
}
