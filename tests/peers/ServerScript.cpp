/*
 * Turns script text into calls on a FakeGameServer. ForEachScriptLine strips comments, splits each
 * line into its first word and the rest, and passes them to a callback; the first false from the
 * callback stops the whole parse. ParseServerScript's callback maps each verb to Expect, Send,
 * SendPieces, Close or Reset, building frames with MessageFrame and reading ids and bytes with
 * ParseScriptId and ParseHex. Steps are added as their lines are read, so a script that fails on a
 * later line has already added its earlier steps.
 */
#include "ServerScript.h"

#include <sstream>

namespace peers {
namespace {

// Splits a comma list such as "3,1,10" into 3, 1 and 10. A zero, an empty part as in "3,,4",
// trailing characters as in "3x", or an empty list fails, and sizes pushed before the failure stay
// in `sizes`.
bool ParseSizes(const std::string& word, std::vector<std::size_t>* sizes) {
  std::stringstream list(word);
  std::string part;
  while (std::getline(list, part, ',')) {
    try {
      std::size_t used = 0;
      const unsigned long value = std::stoul(part, &used, 10);
      if (used != part.size() || value == 0) return false;
      sizes->push_back(value);
    } catch (...) {
      return false;
    }
  }
  return !sizes->empty();
}

// Everything left on the line after the words already read, including the blank before it;
// ParseHex skips blanks, so the blank does no harm.
std::string Rest(std::istringstream& words) {
  std::string rest;
  std::getline(words, rest);
  return rest;
}

}  // namespace

bool ParseScriptId(const std::string& word, std::uint16_t* id) {
  try {
    std::size_t used = 0;
    // Base 16 accepts an optional 0x prefix, so "0501" and "0x0501" both give 0x0501. `used` must
    // cover the whole word, and values above 0xFFFF are refused rather than cut to 16 bits.
    const unsigned long value = std::stoul(word, &used, 16);
    if (used != word.size() || value > 0xFFFF) return false;
    *id = static_cast<std::uint16_t>(value);
    return true;
  } catch (...) {
    return false;
  }
}

bool ForEachScriptLine(const std::string& text,
                       const std::function<bool(const std::string& verb, std::istringstream& words, int number)>& read,
                       std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::string content = line;
    // Everything from the first '#' on is dropped, but an error message still quotes the whole
    // original line.
    if (const std::size_t hash = content.find('#'); hash != std::string::npos) content.erase(hash);
    std::istringstream words(content);
    std::string verb;
    // A line with no words left, blank or comment only, is skipped but still counted, so reported
    // numbers match the text's own lines.
    if (!(words >> verb)) continue;
    if (!read(verb, words, number)) {
      if (error != nullptr) *error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  return true;
}

bool ParseServerScript(const std::string& text, FakeGameServer* server, std::string* error) {
  return ForEachScriptLine(
      text,
      [server](const std::string& verb, std::istringstream& words, int number) {
        Bytes bytes;
        // Raw steps need at least one byte, while framed steps below may have empty fields because
        // the id alone makes a frame.
        if (verb == "expect" || verb == "send") {
          if (!ParseHex(Rest(words), &bytes) || bytes.empty()) return false;
          if (verb == "expect") server->Expect(bytes, "line " + std::to_string(number));
          if (verb == "send") server->Send(bytes);
          return true;
        }
        if (verb == "expect-frame" || verb == "frame") {
          std::string id_word;
          std::uint16_t id = 0;
          if (!(words >> id_word) || !ParseScriptId(id_word, &id) || !ParseHex(Rest(words), &bytes)) return false;
          if (verb == "frame") server->Send(MessageFrame(id, bytes));
          if (verb == "expect-frame") server->Expect(MessageFrame(id, bytes), "line " + std::to_string(number));
          return true;
        }
        if (verb == "pieces") {
          std::string size_word;
          std::vector<std::size_t> sizes;
          // A pieces line needs a size word that parses and at least one byte after it.
          if (!(words >> size_word) || !ParseSizes(size_word, &sizes) || !ParseHex(Rest(words), &bytes) ||
              bytes.empty()) {
            return false;
          }
          server->SendPieces(bytes, sizes);
          return true;
        }
        if (verb == "close" || verb == "reset") {
          // close and reset take nothing after the verb; anything but blanks, tabs or a carriage
          // return fails the line.
          if (Rest(words).find_first_not_of(" \t\r") != std::string::npos) return false;
          if (verb == "close") server->Close();
          if (verb == "reset") server->Reset();
          return true;
        }
        // An unknown verb fails its line, which stops ForEachScriptLine and names that line in
        // `error`.
        return false;
      },
      error);
}

}  // namespace peers
