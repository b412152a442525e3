// The login program's parts: its texts, the application number from the
// patch settings and the registry, the game's argument vector, and the
// join page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ApplicationNumber.h"
#include "BillingTexts.h"
#include "GameStart.h"
#include "KoffraDlg.h"
#include "file_text.h"
#include "platform/sys/shell.h"
#include "scoped_temp_dir.h"

namespace koffra {
namespace {

TEST(BillingTextsTest, LoadingStopsAtTheFirstMissingOrEmptyMessage) {
  ScopedTempDir dir;
  WriteFileText(dir / "Billing0.ini", "[Message]\r\nMSG0=zero\r\nMSG1=one\r\nMSG2=\r\nMSG3=three\r\n");
  BillingTexts texts;
  texts.Load(".\\Billing0.ini");
  EXPECT_EQ(texts.Get(0), "zero");
  EXPECT_EQ(texts.Get(1), "one");
  // MSG2 is present but empty, so loading stops there: MSG3 is never read even though the file has
  // it, and every later index stays empty.
  for (int n = 2; n < BillingTexts::kCount; ++n) EXPECT_EQ(texts.Get(n), "") << n;
  // A negative index and index 20 both read as empty.
  EXPECT_EQ(texts.Get(-1), "");
  EXPECT_EQ(texts.Get(20), "");
  // FileName builds the relative backslash path from the number, in the same form that Load was
  // given above.
  EXPECT_EQ(BillingTexts::FileName(3), ".\\Billing3.ini");
}

TEST(BillingTextsTest, ALongMessageIsCutTo255BytesNeverInsideACharacter) {
  ScopedTempDir dir;
  // 254 ASCII bytes, then a double-byte character that would end at byte 256.
  const std::string korean = "\xB0\xA1";
  // The 254 filler bytes plus the two-byte character would reach byte 256, one past the 255-byte
  // limit.
  WriteFileText(dir / "Billing0.ini", "[Message]\nMSG0=" + std::string(254, 'a') + korean + "tail\n");
  BillingTexts texts;
  texts.Load(".\\Billing0.ini");
  // The whole character is dropped rather than split, so the message is just the 254 filler bytes.
  EXPECT_EQ(texts.Get(0), std::string(254, 'a'));
  // 253 filler bytes plus the two-byte character is exactly 255 bytes, so the character is kept
  // and only what follows it is cut.
  EXPECT_EQ(CutText(std::string(253, 'a') + korean + "b", 255), std::string(253, 'a') + korean);
}

TEST(BillingTextsTest, ErrorCodesAndLoginResultsHaveTheirWordsAndMessages) {
  const char* kWords[] = {"",
                          " (Code : WSASTARTUP)",
                          " (Code : GETHOSTBYNAME)",
                          " (Code : SOCKET)",
                          " (Code : CONNECT)",
                          " (Code : WSAASYNCSELECT)",
                          " (Code : CLOSESOCKET)",
                          " (Code : SEND)",
                          " (Code : RECV)",
                          ""};
  // Each code indexes kWords directly; codes 0 and 9 both give an empty word.
  for (std::uint16_t code = 0; code <= 9; ++code) EXPECT_EQ(ErrorCodeText(code), kWords[code]) << code;

  std::vector<int> messages;
  // Every one of the 256 possible result bytes is checked, not only the ones that have a message.
  for (int result = 0; result <= 255; ++result) messages.push_back(MessageForLoginResult(static_cast<std::uint8_t>(result)));
  // -1 means the result has no message; it is the expected answer for every result not listed
  // below.
  std::vector<int> expected(256, -1);
  // Only these ten results map to messages, and not one to one: result 7 gives message 13, while
  // results 3 and 10 to 15 give -1.
  for (const auto& [result, message] : std::vector<std::pair<int, int>>{
           {1, 2}, {2, 3}, {4, 5}, {5, 6}, {6, 7}, {7, 13}, {8, 14}, {9, 15}, {16, 16}, {17, 17}}) {
    expected[static_cast<std::size_t>(result)] = message;
  }
  EXPECT_EQ(messages, expected);
}

TEST(ApplicationNumberTest, TheNumberComesFromTheKeyThePatchSettingsName) {
  // 9 characters of "SOFTWARE\\" plus 118 make a 127-character key name.
  const std::string key127 = "SOFTWARE\\" + std::string(118, 'k');
  // One more character makes 128, and that case below reads as 0.
  const std::string key128 = key127 + "k";
  const struct {
    const char* name;
    std::string patch;     // "" for no Patch.ini
    std::string registry;  // "" for no registry file
    std::uint32_t number;
  } kCases[] = {
      {"the value", "[Auto Patch]\nRegName=SOFTWARE\\Ostravel\n",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ostravel]\n\"AppID\"=dword:0001e240\n", 123456},
      {"any letter case", "[auto patch]\nregname=software\\OSTRAVEL\n",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ostravel]\n\"appid\"=dword:00000007\n", 7},
      {"no Patch.ini", "", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ostravel]\n\"AppID\"=dword:00000007\n", 0},
      {"no RegName", "[Auto Patch]\nOther=1\n", "[HKEY_LOCAL_MACHINE]\n\"AppID\"=dword:00000007\n", 0},
      {"no registry file", "[Auto Patch]\nRegName=SOFTWARE\\Ostravel\n", "", 0},
      {"no such key", "[Auto Patch]\nRegName=SOFTWARE\\Other\n",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ostravel]\n\"AppID\"=dword:00000007\n", 0},
      {"the key under another root", "[Auto Patch]\nRegName=SOFTWARE\\Ostravel\n",
       "[HKEY_CURRENT_USER\\SOFTWARE\\Ostravel]\n\"AppID\"=dword:00000007\n", 0},
      {"no AppID", "[Auto Patch]\nRegName=SOFTWARE\\Ostravel\n", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ostravel]\n", 0},
      {"AppID as text", "[Auto Patch]\nRegName=SOFTWARE\\Ostravel\n",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ostravel]\n\"AppID\"=\"7\"\n", 0},
      {"AppID as bytes", "[Auto Patch]\nRegName=SOFTWARE\\Ostravel\n",
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ostravel]\n\"AppID\"=hex:07,00,00,00\n", 0},
      {"a key name of 127 characters", "[Auto Patch]\nRegName=" + key127 + "\n",
       "[HKEY_LOCAL_MACHINE\\" + key127 + "]\n\"AppID\"=dword:00000009\n", 9},
      {"a key name of 128 characters", "[Auto Patch]\nRegName=" + key128 + "\n",
       "[HKEY_LOCAL_MACHINE\\" + key128 + "]\n\"AppID\"=dword:00000009\n", 0},
  };
  // Each case gets a fresh folder, and the registry variable points into it, so no case sees
  // another's files.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    ::setenv("OSTRAVEL_REGISTRY", (dir / "Registry.reg").c_str(), 1);
    // An empty string in a case means that file is not written at all.
    if (!c.patch.empty()) WriteFileText(dir / "Patch.ini", c.patch);
    if (!c.registry.empty()) WriteFileText(dir / "Registry.reg", c.registry);
    // Every failure case expects 0, so 0 also stands for "no number found".
    EXPECT_EQ(ReadApplicationNumber(), c.number);
    ::unsetenv("OSTRAVEL_REGISTRY");
  }
}

TEST(GameStartTest, EachFieldIsAnArgumentOfItsOwn) {
  using Args = std::vector<std::string>;
  // The fixed layout is the program file, the user id, the word "billing", and the billing id in
  // decimal.
  EXPECT_EQ(GameArguments("u", 42), (Args{".\\Quorl.dat", "u", "billing", "42"}));
  // Blanks in the user id cannot shift the billing id, nor can an empty one.
  EXPECT_EQ(GameArguments("a b 7", 1), (Args{".\\Quorl.dat", "a b 7", "billing", "1"}));
  EXPECT_EQ(GameArguments("", 5), (Args{".\\Quorl.dat", "", "billing", "5"}));
  // An id with the high bit set is printed as a signed 32-bit value, so it comes out negative.
  EXPECT_EQ(GameArguments("u", 0x80000000u), (Args{".\\Quorl.dat", "u", "billing", "-2147483648"}));
}

TEST(JoinPageTest, TheJoinPageIsAWebAddressOnTheGamesServer) {
  const std::string address = JoinPageAddress();
  EXPECT_TRUE(plat::sys::IsWebAddress(address)) << address;
  // 33 is the length of the expected suffix, so this compares the address's last 33 characters
  // with it.
  EXPECT_EQ(address.substr(address.size() - 33), "/ostravel/account_join/index.html");
}

}  // namespace
}  // namespace koffra
