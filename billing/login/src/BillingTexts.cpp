/*
 * Reads the numbered messages from the language's text file and maps billing error codes and login
 * results to words and message numbers; CutText trims a text to a byte limit without splitting a
 * code page 949 character.
 */
#include "BillingTexts.h"

#include "platform/sys/profile.h"
#include "platform/sys/text.h"

namespace koffra {

std::string BillingTexts::FileName(std::uint8_t language) {
  // Language 3 gives ".\Billing3.ini".
  return ".\\Billing" + std::to_string(language) + ".ini";
}

void BillingTexts::Load(const std::string& file) {
  // Earlier messages are cleared first, so a shorter file leaves no old texts behind.
  texts_.fill(std::string());
  for (int n = 0; n < kCount; ++n) {
    const std::string text = plat::sys::GetProfileString(file, "Message", "MSG" + std::to_string(n), "");
    // A gap ends loading: with MSG0 to MSG4 present and no MSG5, MSG6 is never read.
    if (text.empty()) break;
    texts_[static_cast<std::size_t>(n)] = CutText(text, kMaxLength);
  }
}

const std::string& BillingTexts::Get(int number) const {
  static const std::string kNone;
  return number >= 0 && number < kCount ? texts_[static_cast<std::size_t>(number)] : kNone;
}

std::string JoinFailedText(std::string_view address, std::string_view why) {
  return "The account page cannot be opened (" + std::string(why) + ").\nPlease open it in a web browser:\n" +
         std::string(address);
}

std::string_view ErrorCodeText(std::uint16_t code) {
  static constexpr std::string_view kTexts[] = {
      " (Code : WSASTARTUP)",     " (Code : GETHOSTBYNAME)", " (Code : SOCKET)", " (Code : CONNECT)",
      " (Code : WSAASYNCSELECT)", " (Code : CLOSESOCKET)",   " (Code : SEND)",   " (Code : RECV)",
  };
  // Code 4 gives " (Code : CONNECT)"; codes 0 and 9 give an empty view.
  return code >= 1 && code <= 8 ? kTexts[code - 1] : std::string_view();
}

int MessageForLoginResult(std::uint8_t result) {
  static constexpr struct {
    std::uint8_t result;
    int message;
  } kReplies[] = {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {6, 7}, {7, 13}, {8, 14}, {9, 15}, {16, 16}, {17, 17}};
  for (const auto& reply : kReplies) {
    if (reply.result == result) return reply.message;
  }
  return -1;
}

std::string CutText(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t next = end + plat::sys::Cp949CharLength(text, end);
    // A two-byte character starting at byte 254 would end at 256, past a limit of 255, so the text
    // stops at 254 bytes.
    if (next > limit) break;
    end = next;
  }
  return std::string(text.substr(0, end));
}

}  // namespace koffra
