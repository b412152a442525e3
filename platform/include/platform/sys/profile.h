#pragma once
// Profile INI files in the forgiving dialect Windows programs expect: section
// and key names match without regard to case, blanks around names and values
// are ignored, a value in matching quotes loses them, LF and CRLF both end a
// line, and the first of two equal keys answers. Lines that are neither a
// section nor a key=value pair are kept untouched.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace plat::sys {

class PLATFORM_API ProfileDocument {
 public:
  static ProfileDocument Parse(std::string_view text);

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

  // Replaces the first matching key's value, or adds the key (and the section).
  // False, and nothing changes, for a name or value the format cannot hold
  // (a line break anywhere, '=' in the key, ']' in the section, empty names).
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  bool RemoveKey(std::string_view section, std::string_view key);
  bool RemoveSection(std::string_view section);

  // The text with every untouched line as it was; new lines use the document's
  // line end (CRLF for a new document).
  std::string Serialize() const;

 private:
  struct Line {
    std::string text;     // the raw line, without its end
    std::string section;  // for a section header
    std::string key;      // for a key line
    std::string value;    // for a key line, trimmed and unquoted
    enum Kind { kOther, kSection, kKey } kind = kOther;
  };
  int FindSection(std::string_view section) const;
  int FindKey(int section_line, std::string_view key) const;
  int SectionEnd(int section_line) const;

  std::vector<Line> lines_;
  std::string line_end_ = "\r\n";
};

// The file-level functions. A missing or unreadable file reads as empty.
PLATFORM_API std::string GetProfileString(std::string_view file, std::string_view section,
                                          std::string_view key, std::string_view fallback);
// Decimal with an optional sign, or 0x hexadecimal; a value that does not start
// with a number reads as 0; a missing key answers the fallback.
PLATFORM_API int GetProfileInt(std::string_view file, std::string_view section,
                               std::string_view key, int fallback);
// Creates the file and section as needed. The file is rewritten whole and
// replaced in one step.
PLATFORM_API bool WriteProfileString(std::string_view file, std::string_view section,
                                     std::string_view key, std::string_view value);
PLATFORM_API bool RemoveProfileKey(std::string_view file, std::string_view section,
                                   std::string_view key);

}  // namespace plat::sys
