#pragma once
// The launcher's files, all named relative to the current folder: the limits,
// the per-language texts and the user options it shares with the game.
#include <cstdint>
#include <string>

namespace launcher {

inline constexpr char kLimitsFile[] = "./stevik0.ini";
inline constexpr char kOptionsFile[] = "./UserOption.ini";
// The longest text a texts file gives.
inline constexpr size_t kTextLimit = 254;

// [Limit] of the limits file; 0 when missing. Limits compare unsigned, so a
// negative one is out of every machine's reach.
uint32_t ReadLimit(const char* key);

// [Option] Lang of the user options; 0 when missing.
int ReadLanguage();
// "./stevik<language>.ini"
std::string TextsFileName(int language);
// [System] key of a texts file, at most kTextLimit bytes and never a split
// double-byte character; "" when missing.
std::string ReadText(const std::string& textsFile, const std::string& key);

struct GameOptions {
  bool bgm = false;
  bool sound = false;
  bool fog = false;
};
// Any nonzero integer switches an option on; a missing key leaves it off.
GameOptions ReadGameOptions();
// Each option as "1" or "0"; false when the file could not be written.
bool WriteGameOptions(const GameOptions& options);

}  // namespace launcher
