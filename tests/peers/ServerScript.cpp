#include "ServerScript.h"

#include <sstream>

namespace peers {
namespace {

bool ParseId(const std::string& word, std::uint16_t* id) {
  try {
    std::size_t used = 0;
    const unsigned long value = std::stoul(word, &used, 16);
    if (used != word.size() || value > 0xFFFF) return false;
    *id = static_cast<std::uint16_t>(value);
    return true;
  } catch (...) {
    return false;
  }
}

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

std::string Rest(std::istringstream& words) {
  std::string rest;
  std::getline(words, rest);
  return rest;
}

}  // namespace

bool ParseServerScript(const std::string& text, FakeGameServer* server, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb)) continue;
    bool ok = true;
    Bytes bytes;
    if (verb == "expect" || verb == "send") {
      ok = ParseHex(Rest(words), &bytes) && !bytes.empty();
      if (ok && verb == "expect") server->Expect(bytes, "line " + std::to_string(number));
      if (ok && verb == "send") server->Send(bytes);
    } else if (verb == "expect-frame" || verb == "frame") {
      std::string id_word;
      std::uint16_t id = 0;
      ok = (words >> id_word) && ParseId(id_word, &id) && ParseHex(Rest(words), &bytes);
      if (ok && verb == "frame") server->Send(MessageFrame(id, bytes));
      if (ok && verb == "expect-frame") {
        server->Expect(MessageFrame(id, bytes), "line " + std::to_string(number));
      }
    } else if (verb == "pieces") {
      std::string size_word;
      std::vector<std::size_t> sizes;
      ok = (words >> size_word) && ParseSizes(size_word, &sizes) && ParseHex(Rest(words), &bytes) &&
           !bytes.empty();
      if (ok) server->SendPieces(bytes, sizes);
    } else if (verb == "close" || verb == "reset") {
      ok = Rest(words).find_first_not_of(" \t\r") == std::string::npos;
      if (ok && verb == "close") server->Close();
      if (ok && verb == "reset") server->Reset();
    } else {
      ok = false;
    }
    if (!ok) {
      *error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace peers
