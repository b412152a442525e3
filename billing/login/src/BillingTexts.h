#pragma once
// The login program's texts: the numbered messages of ".\Billing%d.ini" for
// the player's language, and the few words the program carries itself (the
// box caption and the names of the billing library's error codes).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace koffra {

constexpr const char* kBoxCaption = "Login";

// Message numbers, named by where they are shown.
namespace message {
constexpr int kConnectFailed = 0;
constexpr int kNoApplication = 1;
constexpr int kUserIdTooLong = 2;
constexpr int kPasswordTooLong = 3;
constexpr int kAlreadyLoggedIn = 4;  // a question: end the other session?
constexpr int kFailure = 7;          // socket errors, notice 1
constexpr int kGameNotStarted = 8;
constexpr int kLoginAgain = 10;      // notice 0
constexpr int kGameEnded = 11;       // notice 2
constexpr int kServerClosed = 12;
}  // namespace message

class BillingTexts {
 public:
  static constexpr int kCount = 20;
  static constexpr std::size_t kMaxLength = 255;

  // ".\Billing<language>.ini"
  static std::string FileName(std::uint8_t language);

  // [Message] MSG0, MSG1, ... up to the first that is missing or empty; each
  // at most 255 bytes, never cut inside a character.
  void Load(const std::string& file);
  // Empty for a message that was not loaded.
  const std::string& Get(int number) const;

 private:
  std::array<std::string, kCount> texts_;
};

// The box shown when Join cannot open the account page: why, and the address
// to open by hand.
std::string JoinFailedText(std::string_view address, std::string_view why);

// " (Code : CONNECT)" and the like for the billing library's error codes 1 to
// 8; empty for the rest.
std::string_view ErrorCodeText(std::uint16_t code);

// The message a login result shows, or -1 for results without one (0 starts
// the game, 3 asks a question, the rest change nothing).
int MessageForLoginResult(std::uint8_t result);

// The first `limit` bytes of a code page 949 text, never half a character.
std::string CutText(std::string_view text, std::size_t limit);

}  // namespace koffra
