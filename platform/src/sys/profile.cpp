// Profile INI files: a line-preserving document and the file functions on it.
#include "platform/sys/profile.h"

#include <cstdlib>

#include "ascii_case.h"
#include "platform/sys/file.h"

namespace plat::sys {
namespace {

// Carriage return counts as a blank, so names and values trimmed here never keep one.
constexpr std::string_view kBlanks = " \t\v\f\r";

// Returns an empty view for all-blank input; otherwise a view into s, so s must outlive the
// result.
std::string_view TrimBlanks(std::string_view s) {
  size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

// Only a matching pair is removed: 'x' gives x, but a lone quote or mismatched quotes come back
// unchanged.
std::string_view StripQuotes(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

// Leading decimal (optionally signed) or 0x hexadecimal number; 0 when none.
// Decimal values beyond the int range stop at its ends; hexadecimal ones are
// 32-bit patterns, so 0xFFFFFFFF reads as -1.
int ParseLeadingInt(std::string_view text) {
  // Copied into a std::string so the scan can stop at its terminating NUL. Blanks are trimmed only
  // around the whole text, so "- 5" reads as 0.
  std::string s(TrimBlanks(text));
  const char* p = s.c_str();
  bool negative = false;
  if (*p == '-' || *p == '+') {
    negative = *p == '-';
    ++p;
  }
  // A bare "0x" with no digits after it yields 0.
  bool hex = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  if (hex) p += 2;
  // Decimal stops at 2147483648 so that "-2147483648" can still be formed; hex stops at the
  // largest 32-bit pattern.
  const long long limit = hex ? 0xFFFFFFFFll : 0x80000000ll;
  long long value = 0;
  for (; *p; ++p) {
    int digit;
    if (*p >= '0' && *p <= '9') digit = *p - '0';
    else if (hex && *p >= 'a' && *p <= 'f') digit = *p - 'a' + 10;
    else if (hex && *p >= 'A' && *p <= 'F') digit = *p - 'A' + 10;
    else break;
    value = value * (hex ? 16 : 10) + digit;
    // Clamping on every digit keeps value far from long long overflow however long the digit run
    // is.
    if (value > limit) value = limit;
  }
  if (hex) {
    auto bits = static_cast<uint32_t>(value);
    // Negation is done in unsigned arithmetic: "-0x1" gives 0xFFFFFFFF, which reads back as -1.
    return static_cast<int>(negative ? 0u - bits : bits);
  }
  if (negative) return static_cast<int>(-value);
  // Positive decimals clamp one lower than the loop limit: "99999999999" returns 2147483647, while
  // "-99999999999" returns -2147483648.
  return static_cast<int>(value > 0x7FFFFFFFll ? 0x7FFFFFFFll : value);
}

}  // namespace

// Each line keeps its original text for Serialize, and header and key lines also get parsed names.
// One line ending is chosen for the whole document from the first line only: "a=1\r\nb=2" uses
// "\r\n".
ProfileDocument ProfileDocument::Parse(std::string_view text) {
  ProfileDocument doc;
  size_t first_newline = text.find('\n');
  if (first_newline != std::string_view::npos) {
    // Text without any newline keeps the document's default ending.
    doc.line_end_ = (first_newline > 0 && text[first_newline - 1] == '\r') ? "\r\n" : "\n";
  }
  size_t pos = 0;
  // A final '\n' adds no empty trailing line, because pos then equals text.size().
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    pos = end + 1;

    Line line;
    line.text = std::string(raw);
    std::string_view trimmed = TrimBlanks(raw);
    size_t equals = trimmed.find('=');
    // Checked before '=', so "[a=b]" is a section named "a=b". A header without ']' takes the rest
    // of the line as its name.
    if (!trimmed.empty() && trimmed.front() == '[') {
      size_t close = trimmed.find(']');
      std::string_view name = trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
      line.kind = Line::kSection;
      line.section = std::string(TrimBlanks(name));
    } else if (equals != std::string_view::npos) {
      line.kind = Line::kKey;
      line.key = std::string(TrimBlanks(trimmed.substr(0, equals)));
      // The value is trimmed before quotes are removed: k = "x y" gives x y.
      line.value = std::string(StripQuotes(TrimBlanks(trimmed.substr(equals + 1))));
    }
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

// Returns the index of the first matching header, comparing ASCII letters without case, or -1;
// later duplicate sections are never found.
int ProfileDocument::FindSection(std::string_view section) const {
  section = TrimBlanks(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Line::kSection && SameIgnoringAsciiCase(lines_[i].section, section)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Index one past the section's last line: the next header's index, or lines_.size() for the last
// section.
int ProfileDocument::SectionEnd(int section_line) const {
  size_t i = static_cast<size_t>(section_line) + 1;
  while (i < lines_.size() && lines_[i].kind != Line::kSection) ++i;
  return static_cast<int>(i);
}

// Searches only between the header and SectionEnd, returning the first matching key line or -1.
int ProfileDocument::FindKey(int section_line, std::string_view key) const {
  key = TrimBlanks(key);
  int end = SectionEnd(section_line);
  for (int i = section_line + 1; i < end; ++i) {
    const Line& line = lines_[static_cast<size_t>(i)];
    if (line.kind == Line::kKey && SameIgnoringAsciiCase(line.key, key)) return i;
  }
  return -1;
}

std::optional<std::string> ProfileDocument::Get(std::string_view section, std::string_view key) const {
  int s = FindSection(section);
  if (s < 0) return std::nullopt;
  int k = FindKey(s, key);
  if (k < 0) return std::nullopt;
  // The value as trimmed and unquoted by Parse, not the raw line.
  return lines_[static_cast<size_t>(k)].value;
}

// Every header in file order, duplicates included.
std::vector<std::string> ProfileDocument::Sections() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind == Line::kSection) names.push_back(line.section);
  }
  return names;
}

std::vector<std::string> ProfileDocument::Keys(std::string_view section) const {
  std::vector<std::string> names;
  int s = FindSection(section);
  if (s < 0) return names;
  int end = SectionEnd(s);
  for (int i = s + 1; i < end; ++i) {
    if (lines_[static_cast<size_t>(i)].kind == Line::kKey) names.push_back(lines_[static_cast<size_t>(i)].key);
  }
  return names;
}

// Rejected inputs would not read back as the same key: a line break would split the line, '=' in
// the key or a leading '[' would change how it parses, and ']' would cut the section name short.
bool ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  auto has_break = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
  if (has_break(section) || has_break(key) || has_break(value) || key.empty() || section.empty() ||
      key.find('=') != std::string_view::npos || section.find(']') != std::string_view::npos ||
      key.front() == '[') {
    return false;
  }
  Line line;
  line.kind = Line::kKey;
  line.key = std::string(key);
  line.value = std::string(value);
  // New lines are written as key=value with no spacing or quoting.
  line.text = line.key + "=" + line.value;

  int s = FindSection(section);
  // A missing section is appended at the document's end with the key under it.
  if (s < 0) {
    Line header;
    header.kind = Line::kSection;
    header.section = std::string(section);
    header.text = "[" + header.section + "]";
    lines_.push_back(std::move(header));
    lines_.push_back(std::move(line));
    return true;
  }
  int k = FindKey(s, key);
  if (k >= 0) {
    // The key keeps its original spelling and only its line text is rebuilt, so any spacing on
    // that line is lost.
    Line& existing = lines_[static_cast<size_t>(k)];
    existing.value = line.value;
    existing.text = existing.key + "=" + line.value;
    return true;
  }
  // After the section's last non-blank line, so blank separators stay below it.
  int insert_at = SectionEnd(s);
  while (insert_at > s + 1 && TrimBlanks(lines_[static_cast<size_t>(insert_at - 1)].text).empty()) --insert_at;
  // Example: header at 0, "a=1" at 1, a blank at 2, the next header at 3. SectionEnd gives 3, the
  // blank moves it back to 2, and the new key lands right after "a=1".
  lines_.insert(lines_.begin() + insert_at, std::move(line));
  return true;
}

// Removes only the first matching key line; a duplicate further down stays.
bool ProfileDocument::RemoveKey(std::string_view section, std::string_view key) {
  int s = FindSection(section);
  if (s < 0) return false;
  int k = FindKey(s, key);
  if (k < 0) return false;
  lines_.erase(lines_.begin() + k);
  return true;
}

bool ProfileDocument::RemoveSection(std::string_view section) {
  int s = FindSection(section);
  if (s < 0) return false;
  // Erases the header and every line up to the next header, comments and blank lines included.
  lines_.erase(lines_.begin() + s, lines_.begin() + SectionEnd(s));
  return true;
}

// Every line, the last included, is followed by line_end_, so non-empty output always ends with a
// line ending.
std::string ProfileDocument::Serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += line_end_;
  }
  return out;
}

namespace {

ProfileDocument LoadDocument(std::string_view file) {
  std::string text;
  // An unreadable or missing file reads as an empty document, so a write then creates the file
  // from scratch.
  if (!ReadWholeFile(file, &text)) return ProfileDocument::Parse({});
  return ProfileDocument::Parse(text);
}

bool SaveDocument(std::string_view file, const ProfileDocument& doc) {
  std::string text = doc.Serialize();
  return WriteWholeFile(file, text.data(), text.size());
}

}  // namespace

std::string GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view fallback) {
  // Each call reads and parses the whole file anew.
  std::optional<std::string> value = LoadDocument(file).Get(section, key);
  return value ? *value : std::string(fallback);
}

int GetProfileInt(std::string_view file, std::string_view section, std::string_view key, int fallback) {
  std::optional<std::string> value = LoadDocument(file).Get(section, key);
  // A present but non-numeric value yields 0, not fallback.
  return value ? ParseLeadingInt(*value) : fallback;
}

bool WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value) {
  ProfileDocument doc = LoadDocument(file);
  // Nothing is written when Set rejects its input; the result is false then, and also when saving
  // fails.
  return doc.Set(section, key, value) && SaveDocument(file, doc);
}

bool RemoveProfileKey(std::string_view file, std::string_view section, std::string_view key) {
  ProfileDocument doc = LoadDocument(file);
  // A missing section or key returns false without rewriting the file.
  return doc.RemoveKey(section, key) && SaveDocument(file, doc);
}

}  // namespace plat::sys
