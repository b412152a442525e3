// The file-backed registry: parsing of the exported-registry text form and
// the key lookups the programs make.
#include "platform/sys/registry.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "ascii_case.h"
#include "platform/sys/file.h"

namespace plat::sys {
namespace {

// Looked for beside the executable unless the environment variable below names a file.
constexpr std::string_view kFileName = "Registry.reg";
constexpr std::string_view kPathVariable = "OSTRAVEL_REGISTRY";
// A registry file is a few lines; anything far larger is not one.
constexpr size_t kMaxFileSize = 16u << 20;

// Any root other than the current user maps to the local machine name.
std::string_view RootName(RegistryRoot root) {
  return root == RegistryRoot::kCurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// Strips spaces, tabs and carriage returns only; other blank characters stay.
std::string_view TrimLine(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// "a\\b" and "\\a\\b\\" name the same key.
std::string_view TrimSeparators(std::string_view path) {
  while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return path;
}

// Builds the key path as Parse stores it. The current user root with "\Software\X\" gives
// HKEY_CURRENT_USER\Software\X, and an empty path gives the root name alone.
std::string FullPath(RegistryRoot root, std::string_view path) {
  std::string full(RootName(root));
  path = TrimSeparators(path);
  if (!path.empty()) full.append("\\").append(path);
  return full;
}

// A double-quoted text with \\ and \" escapes at the front of `text`; answers
// the rest behind the closing quote, or nothing when the text is not one.
std::optional<std::string_view> TakeQuoted(std::string_view text, std::string* out) {
  // A backslash makes the next character literal, so "a\"b" yields a"b. A backslash as the last
  // character is kept as it is, and text with no closing quote gives nothing.
  if (text.empty() || text.front() != '"') return std::nullopt;
  out->clear();
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') return text.substr(i + 1);
    if (c == '\\' && i + 1 < text.size()) {
      *out += text[++i];
      continue;
    }
    *out += c;
  }
  return std::nullopt;
}

// Takes one to eight hex digits, so the result always fits 32 bits: "0000000a" gives 10, while
// nine digits or an empty string fail.
bool ParseDword(std::string_view digits, uint32_t* value) {
  if (digits.empty() || digits.size() > 8) return false;
  uint32_t result = 0;
  for (char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    const int nibble = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    result = result << 4 | static_cast<uint32_t>(nibble);
  }
  *value = result;
  return true;
}

std::optional<RegistryValue> ParseData(std::string_view data) {
  RegistryValue value;
  data = TrimLine(data);
  if (!data.empty() && data.front() == '"') {
    const std::optional<std::string_view> rest = TakeQuoted(data, &value.text);
    // A string must end at its closing quote; anything after it rejects the line.
    if (!rest || !TrimLine(*rest).empty()) return std::nullopt;
    value.type = RegistryType::kString;
    return value;
  }
  constexpr std::string_view kDwordPrefix = "dword:";
  // The prefix is matched without case, so "DWORD:" works too.
  if (data.size() >= kDwordPrefix.size() && SameIgnoringAsciiCase(data.substr(0, kDwordPrefix.size()), kDwordPrefix)) {
    if (!ParseDword(data.substr(kDwordPrefix.size()), &value.number)) return std::nullopt;
    value.type = RegistryType::kDword;
    return value;
  }
  // Any other data is kept only as kOther, with no payload.
  value.type = RegistryType::kOther;
  return value;
}

std::string ProgramFolder() {
  std::string path(4096, '\0');
  // readlink writes no terminating NUL and may truncate silently, so a result that fills the
  // buffer is treated as a failure.
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return ".";
  path.resize(static_cast<size_t>(length));
  const size_t slash = path.rfind('/');
  // An executable at the root gives "/", and any failure gives "." (the current folder).
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

RegistryDocument RegistryDocument::Parse(std::string_view text) {
  RegistryDocument document;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // A leading UTF-8 byte order mark is skipped.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  Key* current = nullptr;  // values before any key, or in a deleted key, belong nowhere
  size_t start = 0;
  // The <= runs the loop once more for a last line with no newline; a trailing newline just yields
  // an empty line, which is skipped.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = TrimLine(text.substr(start, end - start));
    start = end + 1;
    // Lines beginning with ';' are comments.
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // Cleared before FindOrAdd or Remove can change keys_, since either can leave an old pointer
      // into it dangling. A malformed header therefore also drops the values that follow it.
      current = nullptr;
      // "[]" and unclosed headers are skipped.
      if (line.back() != ']' || line.size() < 3) continue;
      // "[-KEY]" deletes the key and everything under it, as importing the
      // file would.
      if (line[1] == '-') {
        document.Remove(line.substr(2, line.size() - 3));
        continue;
      }
      // The pointer stays valid until the next header, because keys_ changes only there.
      current = &document.FindOrAdd(line.substr(1, line.size() - 2));
      continue;
    }
    if (current == nullptr) continue;
    std::string name;
    std::string_view rest;
    // The unnamed value is stored under the empty name.
    if (line.front() == '@') {
      rest = line.substr(1);  // the key's unnamed value
    } else if (const auto after = TakeQuoted(line, &name)) {
      rest = *after;
    } else {
      continue;
    }
    rest = TrimLine(rest);
    // A name not followed by '=' makes the line ignored.
    if (rest.empty() || rest.front() != '=') continue;
    const std::optional<RegistryValue> value = ParseData(rest.substr(1));
    if (!value) continue;
    auto& values = current->values;
    auto same = std::find_if(values.begin(), values.end(),
                             [&](const auto& v) { return SameIgnoringAsciiCase(v.first, name); });
    // A repeated name, compared without ASCII case, replaces the earlier value in place and keeps
    // the first spelling.
    if (same != values.end()) {
      same->second = *value;
    } else {
      values.emplace_back(name, *value);
    }
  }
  return document;
}

// Paths compare without ASCII case, with outer backslashes ignored, and an unknown path is
// appended. The returned reference points into keys_ and lasts only until keys_ next changes.
RegistryDocument::Key& RegistryDocument::FindOrAdd(std::string_view full_path) {
  full_path = TrimSeparators(full_path);
  for (Key& key : keys_) {
    if (SameIgnoringAsciiCase(key.path, full_path)) return key;
  }
  keys_.push_back(Key{std::string(full_path), {}});
  return keys_.back();
}

// Removes the key and all its descendants. The backslash test keeps A\BC when A\B is removed. An
// empty path removes nothing.
void RegistryDocument::Remove(std::string_view full_path) {
  full_path = TrimSeparators(full_path);
  if (full_path.empty()) return;
  auto under = [&](const Key& key) {
    const std::string_view path = key.path;
    if (path.size() == full_path.size()) return SameIgnoringAsciiCase(path, full_path);
    return path.size() > full_path.size() && path[full_path.size()] == '\\' &&
           SameIgnoringAsciiCase(path.substr(0, full_path.size()), full_path);
  };
  keys_.erase(std::remove_if(keys_.begin(), keys_.end(), under), keys_.end());
}

// Linear search by the full path from FullPath; gives null when the key is absent.
const RegistryDocument::Key* RegistryDocument::Find(RegistryRoot root, std::string_view path) const {
  const std::string full = FullPath(root, path);
  for (const Key& key : keys_) {
    if (SameIgnoringAsciiCase(key.path, full)) return &key;
  }
  return nullptr;
}

bool RegistryDocument::HasKey(RegistryRoot root, std::string_view path) const { return Find(root, path) != nullptr; }

// Returns the first value whose name matches without case; the empty name finds the '@' value.
std::optional<RegistryValue> RegistryDocument::Get(RegistryRoot root, std::string_view path,
                                                   std::string_view name) const {
  const Key* key = Find(root, path);
  if (key == nullptr) return std::nullopt;
  for (const auto& [value_name, value] : key->values) {
    if (SameIgnoringAsciiCase(value_name, name)) return value;
  }
  return std::nullopt;
}

// A non-empty environment variable overrides the default location beside the executable.
std::string RegistryFilePath() {
  const char* chosen = std::getenv(std::string(kPathVariable).c_str());
  if (chosen != nullptr && *chosen != '\0') return chosen;
  return ProgramFolder() + "/" + std::string(kFileName);
}

bool RegistryKey::Open(RegistryRoot root, std::string_view path) {
  // Closing first means a failed Open always leaves the key closed.
  Close();
  std::string text;
  // The file is read again on each Open, and one over 16 MiB is refused after reading.
  if (!ReadWholeFile(RegistryFilePath(), &text) || text.size() > kMaxFileSize) return false;
  document_ = RegistryDocument::Parse(text);
  if (!document_.HasKey(root, path)) {
    // The parsed document is dropped when the key is absent, so nothing stays held.
    document_ = RegistryDocument();
    return false;
  }
  root_ = root;
  path_ = std::string(path);
  open_ = true;
  return true;
}

void RegistryKey::Close() {
  document_ = RegistryDocument();
  path_.clear();
  open_ = false;
}

// A closed key answers nothing. The value comes from the file as read at the last Open, not as it
// is now.
std::optional<RegistryValue> RegistryKey::Query(std::string_view name) const {
  if (!open_) return std::nullopt;
  return document_.Get(root_, path_, name);
}

std::optional<uint32_t> RegistryKey::QueryDword(std::string_view name) const {
  const std::optional<RegistryValue> value = Query(name);
  // Values of other types read as absent rather than being converted.
  if (!value || value->type != RegistryType::kDword) return std::nullopt;
  return value->number;
}

}  // namespace plat::sys
