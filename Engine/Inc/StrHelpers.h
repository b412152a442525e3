#pragma once
// Text helpers of the engine: formatting, engine path splitting, and numbers
// read from texts.
#include <list>
#include <string>

#include "TolmTypes.h"

namespace Tolm {

// Formats into one shared 256-byte buffer, valid until the next call from
// anywhere; a longer result is cut to 255 bytes. Callers copy what they keep.
char* _STR(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into a new text of any length.
std::string MakeFS(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Splits at the last "/": directory before it ("/" when the slash is the
// first character, "." when there is none), file after it.
void ParseUniqStr(const std::string& path, std::string& outDir, std::string& outFile);
// outText = first + second, no separator.
void MergeUniqStr(std::string& outText, const std::string& first, const std::string& second);
// Appends each piece between "|" bars, empty pieces included; always true.
bool ParseMultiStr(std::list<std::string>& outList, const std::string& text);

// The number at the start of the text (leading blanks skipped); 0 when there is none.
r32 StrTo_r32(const std::string& text);
s32 StrTo_s32(const std::string& text);  // out of range: the nearest s32
u32 StrTo_u32(const std::string& text);  // read as a signed integer, so "-1" is 0xFFFFFFFF
// False for exactly "0".
bool StrTo_bool(const std::string& text);

// "/Rc/Locale/<base><language>.ini"
std::string GetLocaleIniName(const std::string& baseName, int language);

}  // namespace Tolm
