/*
 * Formats text, splits and joins path and list strings, and converts text to numbers. Every
 * conversion yields 0 when nothing parses, and the integer conversions clamp rather than wrap at
 * the ends of their type's range.
 */
#include "StrHelpers.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace Tolm {
namespace {

// Measures first on a copy of the va_list, because vsnprintf consumes the list. It then writes
// into a string of exactly that length; the size + 1 passed is for the terminator slot. A
// formatting error or an empty result gives an empty string.
__attribute__((format(printf, 1, 0))) std::string VFormat(const char* format, va_list args) {
  va_list measure;
  va_copy(measure, args);
  int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
}

// The leading integer, as "%d" reads it; nothing there: no value.
bool ParseInteger(const std::string& text, long long* value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  long long parsed = std::strtoll(begin, &end, 10);
  // No digits at the start, as in "x12" or "", counts as no value.
  if (end == begin) return false;
  *value = parsed;  // on overflow strtoll answers the nearest representable value
  return true;
}

}  // namespace

char* _STR(const char* format, ...) {
  // One shared 256-byte buffer: each call overwrites the last result, and a longer text is cut to
  // 255 characters.
  static char s_szBuffer[256];
  va_list args;
  va_start(args, format);
  int written = std::vsnprintf(s_szBuffer, sizeof s_szBuffer, format, args);
  va_end(args);
  if (written < 0) s_szBuffer[0] = '\0';
  return s_szBuffer;
}

std::string MakeFS(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = VFormat(format, args);
  va_end(args);
  return text;
}

void ParseUniqStr(const std::string& path, std::string& outDir, std::string& outFile) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    outDir = ".";
    outFile = path;
    return;
  }
  // "/file" gives the directory "/" and a text with no slash gives ".", so the directory part is
  // never empty.
  outDir = slash == 0 ? std::string("/") : path.substr(0, slash);
  outFile = path.substr(slash + 1);
}

void MergeUniqStr(std::string& outText, const std::string& first, const std::string& second) {
  // Plain concatenation: no separator is added between the parts.
  outText = first + second;
}

// Appends to whatever the list already holds and always returns true; "a|b|" adds "a", "b" and "",
// and an empty text adds one empty entry.
bool ParseMultiStr(std::list<std::string>& outList, const std::string& text) {
  size_t begin = 0;
  for (;;) {
    size_t bar = text.find('|', begin);
    if (bar == std::string::npos) {
      outList.push_back(text.substr(begin));
      return true;
    }
    outList.push_back(text.substr(begin, bar - begin));
    begin = bar + 1;
  }
}

r32 StrTo_r32(const std::string& text) {
  float value = 0.0f;
  if (std::sscanf(text.c_str(), "%f", &value) != 1) return 0.0f;
  return value;
}

s32 StrTo_s32(const std::string& text) {
  long long value = 0;
  if (!ParseInteger(text, &value)) return 0;
  // Clamps to the s32 range, so "9999999999" gives INT_MAX.
  if (value < INT_MIN) return INT_MIN;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<s32>(value);
}

u32 StrTo_u32(const std::string& text) {
  long long value = 0;
  if (!ParseInteger(text, &value)) return 0;
  // A negative value within the int range wraps, so "-1" gives 4294967295; anything below INT_MIN
  // gives 0x80000000.
  if (value < INT_MIN) return static_cast<u32>(INT_MIN);
  if (value > static_cast<long long>(UINT_MAX)) return UINT_MAX;
  return static_cast<u32>(value);
}

// Only the exact text "0" is false; "", "false" and "00" are all true.
bool StrTo_bool(const std::string& text) { return text != "0"; }

std::string GetLocaleIniName(const std::string& baseName, int language) {
  // For baseName "Menu" and language 2 this gives "/Rc/Locale/Menu2.ini".
  return MakeFS("/Rc/Locale/%s%d.ini", baseName.c_str(), language);
}

}  // namespace Tolm
