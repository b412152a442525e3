/*
 * Reads and writes the launcher's ini files through the platform profile functions: option flags,
 * limits, the language and the per-language texts.
 */
#include "LauncherFiles.h"

#include "platform/sys/profile.h"
#include "platform/sys/text.h"

namespace launcher {
namespace {

constexpr char kOptionSection[] = "Option";

bool ReadOption(const char* key) { return plat::sys::GetProfileInt(kOptionsFile, kOptionSection, key, 0) != 0; }

bool WriteOption(const char* key, bool on) {
  return plat::sys::WriteProfileString(kOptionsFile, kOptionSection, key, on ? "1" : "0");
}

}  // namespace

uint32_t ReadLimit(const char* key) {
  return static_cast<uint32_t>(plat::sys::GetProfileInt(kLimitsFile, "Limit", key, 0));
}

int ReadLanguage() { return plat::sys::GetProfileInt(kOptionsFile, kOptionSection, "Lang", 0); }

// Language 2 gives "./stevik2.ini", and language 0 names the same file as kLimitsFile.
std::string TextsFileName(int language) { return "./stevik" + std::to_string(language) + ".ini"; }

std::string ReadText(const std::string& textsFile, const std::string& key) {
  const std::string text = plat::sys::GetProfileString(textsFile, "System", key, "");
  size_t end = 0;
  while (end < text.size()) {
    // The text is stepped one CP949 character at a time, stopping before any character that would
    // pass 254 bytes. A double-byte character starting at byte 253 is dropped whole, leaving 253
    // bytes.
    const size_t next = end + plat::sys::Cp949CharLength(text, end);
    if (next > kTextLimit) break;
    end = next;
  }
  return text.substr(0, end);
}

GameOptions ReadGameOptions() { return GameOptions{ReadOption("BGM"), ReadOption("Sound"), ReadOption("Fog")}; }

bool WriteGameOptions(const GameOptions& options) {
  // Every option is written even when one fails.
  const bool bgm = WriteOption("BGM", options.bgm);
  const bool sound = WriteOption("Sound", options.sound);
  const bool fog = WriteOption("Fog", options.fog);
  return bgm && sound && fog;
}

}  // namespace launcher
