// Opening web addresses with the desktop's opener.
#include "platform/sys/shell.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sys/process.h"

namespace plat::sys {
namespace {

constexpr std::string_view kOpener = "xdg-open";
constexpr size_t kMaxAddressLength = 2048;

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Brackets are not allowed, so bracketed IPv6 hosts are rejected.
bool IsHostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

// What may follow the host: the characters of paths, queries and fragments
// (unreserved, reserved and percent escapes).
bool IsAddressChar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// Each '%' needs two hex digits after it: "%41" passes, while "%4" and "%G1" fail.
bool ValidPercentEscapes(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      return false;
    }
  }
  return true;
}

// Accepts 1 to 65535 in up to five digits; "0", "65536" and "8a" fail. The digit check comes
// first, so strtol sees only digits.
bool ValidPort(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return false;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    return false;
  }
  const long port = std::strtol(std::string(digits).c_str(), nullptr, 10);
  return port > 0 && port <= 65535;
}

// A host name or dotted address; a user name before '@' is not taken.
bool ValidAuthority(std::string_view authority) {
  // Splits at the first colon; "host:" fails because its port is empty.
  const size_t colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  if (host.empty() || host.front() == '-' || host.front() == '.') return false;
  if (!std::all_of(host.begin(), host.end(), IsHostChar)) return false;
  return colon == std::string_view::npos || ValidPort(authority.substr(colon + 1));
}

std::string FindOnPath(std::string_view program) {
  const char* variable = std::getenv("PATH");
  // With PATH unset or empty, a fixed default list is searched.
  const std::string path = variable != nullptr && *variable != '\0' ? variable : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find(':', start), path.size());
    const std::string folder = path.substr(start, end - start);
    start = end + 1;
    if (folder.empty() || folder.front() != '/') continue;  // never the current folder
    const std::string candidate = folder + "/" + std::string(program);
    // The first folder holding an executable of that name wins; an empty string means none was
    // found.
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Openers hand the page to the browser and end; they are reaped here so
// that none is left behind as a zombie while the program runs on.
void KeepOpener(std::unique_ptr<Process> opener) {
  static std::mutex mutex;
  // Allocated and never deleted, so it is never destroyed at program exit. The mutex guards it
  // across calls from several threads.
  static auto* openers = new std::vector<std::unique_ptr<Process>>;
  std::lock_guard<std::mutex> lock(mutex);
  openers->erase(std::remove_if(openers->begin(), openers->end(), [](const auto& p) { return !p->IsRunning(); }),
                 openers->end());
  openers->push_back(std::move(opener));
}

}  // namespace

// Accepts only http or https, compared without case, followed by a valid host, an optional port
// and then only address characters.
bool IsWebAddress(std::string_view address) {
  if (address.size() > kMaxAddressLength) return false;
  size_t scheme_end = 0;
  if (StartsWithNoCase(address, "https://")) {
    scheme_end = 8;
  } else if (StartsWithNoCase(address, "http://")) {
    scheme_end = 7;
  } else {
    return false;
  }
  const std::string_view rest = address.substr(scheme_end);
  const size_t authority_end = std::min(rest.find_first_of("/?#"), rest.size());
  if (!ValidAuthority(rest.substr(0, authority_end))) return false;
  const std::string_view tail = rest.substr(authority_end);
  return std::all_of(tail.begin(), tail.end(), IsAddressChar) && ValidPercentEscapes(tail);
}

// Returns the started opener for the caller to own. On failure it returns null and writes the
// reason to error when error is not null.
std::unique_ptr<Process> StartWebOpener(std::string_view address, std::string* error) {
  auto fail = [error](std::string reason) -> std::unique_ptr<Process> {
    if (error != nullptr) *error = std::move(reason);
    return nullptr;
  };
  if (!IsWebAddress(address)) return fail("not an http or https address");
  const std::string opener = FindOnPath(kOpener);
  if (opener.empty()) return fail(std::string(kOpener) + " not found on PATH");
  std::string why;
  // The address is passed as its own argument after the opener's path.
  std::unique_ptr<Process> process = Process::Start({opener, std::string(address)}, &why);
  if (process == nullptr) return fail(why);
  return process;
}

bool OpenWebAddress(std::string_view address, std::string* error) {
  std::unique_ptr<Process> process = StartWebOpener(address, error);
  if (process == nullptr) return false;
  // True means the opener started, not that a page was shown.
  KeepOpener(std::move(process));
  return true;
}

}  // namespace plat::sys
