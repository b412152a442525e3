// The typed line of the play logic: chat in its four kinds, emotes, amounts
// of money, and the operator commands.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Camera.h"
#include "ChatColours.h"
#include "Cursor.h"
#include "Dwarf_T.h"
#include "L003_Map.h"
#include "PsrCd.h"
#include "SubLogicList.h"
#include "SvrEnv.h"
#include "SvrLand.h"
#include "character/EntChar.h"
#include "corvant/Corvant.h"
#include "play/MotionName.h"
#include "play/TypedAmount.h"
#include "sublogic/AddSubLogic.h"
#include "sublogic/SubAutoCreate.h"
#include "sublogic/SubPosLog.h"

namespace {

constexpr u32 kAmountWindow = 2500;
constexpr u32 kMoneyFromPurse = 1;
constexpr u32 kMoneyFromBank = 2;
constexpr u32 kMostMoneyDropped = 60000;
constexpr u32 kMsgTooMuchMoney = 56;
constexpr u32 kMsgNotEnoughMoney = 57;
constexpr u32 kMsgNoAmount = 58;
constexpr u32 kMsgGoingHome = 83;
constexpr u32 kDebugRefusalColour = 0xFFFF0000;
// Places in [Console] CmdStr: the character that starts an operator
// command, and the one that starts an emote.
constexpr size_t kCommandPrefix = 1;
constexpr size_t kEmotePrefix = 2;
constexpr u32 kHomeEffect = 23;
constexpr u32 kHomeEvent = 3000;
// "공지" and "[메시지]" in CP949.
constexpr const char* kNoticeWord = "\xB0\xF8\xC1\xF6";
constexpr const char* kNoticeTag = "[\xB8\xDE\xBD\xC3\xC1\xF6]";

// The character at `place` of CmdStr, or none when the value is too short.
bool IsPrefix(const std::string& cmdStr, size_t place, char c) {
  return place < cmdStr.size() && cmdStr[place] == c;
}

// Whole decimal integers separated by blanks, exactly `count` of them and
// nothing else; a number outside [low, high] fails.
bool ReadIntegers(const std::string& text, long* out, size_t count, long low, long high) {
  // strtol skips leading blanks, so blanks before a number pass. After a number only a blank or
  // the end may follow. For example, "5 7" with count 2 passes, while "5 7 9" and "5x 7" fail.
  const char* p = text.c_str();
  for (size_t i = 0; i < count; ++i) {
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p || value < low || value > high) return false;
    out[i] = value;
    p = end;
    if (*p != '\0' && *p != ' ') return false;
  }
  while (*p == ' ') ++p;
  return *p == '\0';
}

}  // namespace

void L003_Map::OnCommand(u32 code, char* line) {
  if (m_pMyChar == nullptr) return;
  m_ChatPanel.Close();
  // Mode 0 is ordinary chat. The two money modes read the amount from the preview element, not
  // from the line.
  switch (m_dwMoneyMode) {
    case 0:
      SetWindowActive(ChatPanel::kWindow, false);
      // The line is routed only when code is 0 and a line is given.
      if (code != 0 || line == nullptr) return;
      RouteChatLine(line);
      return;
    case kMoneyFromPurse:
    case kMoneyFromBank:
      EnterTypedAmount();
      return;
    default:
      return;
  }
}

void L003_Map::RouteChatLine(const std::string& line) {
  const std::string& cmdStr = SvrEnv::GetInst()->m_strCmdStr;
  const char first = line.empty() ? '\0' : line[0];
  // The command prefix is checked before '@', '!' and '+'. If CmdStr names one of those
  // characters, commands take that character.
  if (first != '\0' && IsPrefix(cmdStr, kCommandPrefix, first)) {
    std::string word, rest;
    SplitCommand(word, rest, line);
    RunCommand(m_pMyChar, word, rest);
  } else if (first == '@') {
    m_ChatPanel.Whisper(line);
  } else if (first == '!') {
    // Shouts and party lines are sent without their leading character.
    SendChatShout(line.c_str() + 1);
  } else if (first == '+') {
    SendChatParty(line.c_str() + 1);
  } else if (first != '\0' && IsPrefix(cmdStr, kEmotePrefix, first)) {
    Emote(line.substr(1));
  } else if (m_ChatPanel.IsWhisper() && m_ChatPanel.GetWhisperTarget() == "None") {
    PrintWhisperFailed();
  } else if (line != " ") {
    m_ChatPanel.SendLine(line);
  }
}

void L003_Map::Emote(const std::string& command) {
  CharAni& ani = m_pMyChar->GetAni();
  // Only a character that is standing or in an expression can emote. An unknown word sends
  // nothing.
  if (!ani.IsState("Stand") && !ani.IsState("Exp")) return;
  PsrCd* descriptions = m_pPsrCd[0];
  const char* motion = descriptions != nullptr ? descriptions->GetMotionName(command) : nullptr;
  if (motion != nullptr) SendPCMotion(motion_name::NumberOf(motion));
}

void L003_Map::EnterTypedAmount() {
  const u32 mode = m_dwMoneyMode;
  // The mode is reset before any check, so every return leaves ordinary chat.
  m_dwMoneyMode = 0;
  SetWindowActive(ChatPanel::kWindow, false);
  SetWindowActive(kAmountWindow, false);
  // Nothing is done while an item is on the cursor.
  if (Cursor::GetInst()->GetItem() != nullptr) return;
  const Dwarf_T* typed = m_Interface.Get_Deco(kMoneyPreview);
  const u32 amount = typed_amount::Parse(typed != nullptr ? typed->GetText() : nullptr);
  if (amount == 0) return ShowSysMsg(kMsgNoAmount);
  const u32 money = m_pMyChar->GetStatus().GetMoney();
  if (mode == kMoneyFromBank) {
    if (!IsWindowActive(BankPanel::kWindow)) return;
    // Bank mode pays out of the bank's money. From the purse, an open exchange window comes first,
    // then the bank, then a drop.
    if (m_BankPanel.GetMoney() < amount) return ShowSysMsg(kMsgNotEnoughMoney);
    SendBankPaymentMoney(amount);
  } else if (IsWindowActive(ExchangePanel::kWindow)) {
    if (money < amount) return ShowSysMsg(kMsgNotEnoughMoney);
    SendExchangePutUpMoney(amount);
  } else if (IsWindowActive(BankPanel::kWindow)) {
    if (money < amount) return ShowSysMsg(kMsgNotEnoughMoney);
    SendBankReceiptMoney(amount);
  } else {
    // A drop is capped at kMostMoneyDropped. For example, 70000 gives message 56 even when the
    // purse holds that much.
    if (amount > kMostMoneyDropped) return ShowSysMsg(kMsgTooMuchMoney);
    if (money < amount) return ShowSysMsg(kMsgNotEnoughMoney);
    // The purse is only lighter until the server refuses the drop.
    TakeMoneyOut(amount);
  }
}

void L003_Map::SplitCommand(std::string& word, std::string& rest, const std::string& line) {
  const size_t blank = line.find(' ');
  // A line without a blank leaves word and rest unchanged, so a command needs a blank after its
  // word, even one that takes no argument.
  if (blank == std::string::npos) return;
  // The prefix character is dropped: "/Shop 12" gives word "Shop" and rest "12". A blank straight
  // after the prefix gives an empty word.
  word = blank > 1 ? line.substr(1, blank - 1) : std::string();
  rest = line.substr(blank + 1);
}

void L003_Map::RunCommand(EntChar* own, const std::string& word, const std::string& rest) {
  // Commands run only while the operator flag is set. The word must match exactly, and the first
  // match runs.
  if (own == nullptr || !SvrEnv::GetInst()->m_bOpON) return;
  using Run = void (*)(L003_Map& play, EntChar& own, const std::string& rest);
  struct Command {
    const char* word;
    Run run;
  };
  static const Command kCommands[] = {
      {kNoticeWord, [](L003_Map&, EntChar&, const std::string& r) { SendAdminNotification((kNoticeTag + r).c_str()); }},
      {"Msg", [](L003_Map&, EntChar&, const std::string& r) { SendAdminNotification(("[Notice]" + r).c_str()); }},
      {"SetPos", [](L003_Map& p, EntChar& o, const std::string& r) { p.CommandSetPos(o, r); }},
      {"Shop", [](L003_Map& p, EntChar& o, const std::string& r) { p.CommandShop(o, r); }},
      {"Home",
       [](L003_Map& p, EntChar& o, const std::string&) {
         p.PrintSysMsg(kMsgGoingHome, chat_colour::kBattle);
         o.AddLinkedEffect(kHomeEffect);
         const float after = SvrEnv::GetInst()->m_fRevivalAfter;
         SubAutoCreate::Start(kHomeEvent, after > 0.0f ? static_cast<u32>(after) : 0);
       }},
      {"PosLog", [](L003_Map& p, EntChar&, const std::string& r) { p.CommandPosLog(r); }},
      {"ForceLogOut", [](L003_Map&, EntChar&, const std::string& r) { SendAdminForceLogout(r.c_str()); }},
      {"ShoutOnOff",
       [](L003_Map&, EntChar&, const std::string& r) {
         if (r == "Off") SendAdminShutUp(1);
         if (r == "On") SendAdminShutUp(0);
       }},
      {"SpawnNPC",
       [](L003_Map&, EntChar&, const std::string& r) {
         long v[6] = {};
         // Six whole numbers are needed. The first may use 32 bits and the second 8 bits. The rest
         // are checked against 16 bits before the casts.
         if (!ReadIntegers(r, v, 6, 0, 0xFFFFFFFFL)) return;
         if (v[1] > 0xFF || v[2] > 0xFFFF || v[3] > 0xFFFF || v[4] > 0xFFFF || v[5] > 0xFFFF) return;
         SendAdminSpawnNPC(static_cast<u32>(v[0]), static_cast<u8>(v[1]), static_cast<u16>(v[2]),
                           static_cast<u16>(v[3]), static_cast<u16>(v[4]), static_cast<u16>(v[5]));
       }},
      {"SetDarkStalker", [](L003_Map&, EntChar&, const std::string&) {}},
      {"SetOrtho",
       [](L003_Map&, EntChar&, const std::string& r) {
         Camera* camera = Camera::GetInst();
         if (camera == nullptr) return;
         if (r == "On") camera->SetOrtho(true);
         if (r == "Off") camera->SetOrtho(false);
       }},
  };
  for (const Command& command : kCommands) {
    if (word == command.word) return command.run(*this, *own, rest);
  }
}

void L003_Map::CommandSetPos(EntChar& own, const std::string& rest) {
  float x = 0.0f, z = 0.0f;
  int unused = 0;
  // A third number may follow, but it is not used. At least x and z must be read and finite.
  const int read = std::sscanf(rest.c_str(), "%f %f %d", &x, &z, &unused);
  if (read < 2 || !std::isfinite(x) || !std::isfinite(z)) return;
  const u16 level = m_Level.GetLevelNumber();
  if (level == 0) return;  // no land loaded: no place to go
  SvrLand* land = SvrLand::GetInst();
  // The place may lie far from the drawn window: its height comes from the grid.
  const float y = land != nullptr ? land->Get_Y(x, z) : 0.0f;
  // The level is sent one lower than GetLevelNumber, so level 3 is sent as 2.
  SendMainInterfaceEnter(static_cast<u16>(level - 1), x, y, z);
  // The own character then walks there locally with run 2.
  own.OnProtocolMoveTo(x, y, z, 2);
}

void L003_Map::CommandShop(EntChar& own, const std::string& rest) {
  // The number that leads the text; text without one is shop 0.
  const long shop = std::strtol(rest.c_str(), nullptr, 10);
  // The wire names a shop in 16 bits: a number beyond would ask for another shop.
  if (shop < 0 || shop > 0xFFFF) return;
  // The shop typed is the one listed and opened, also over an open one.
  m_ShopPanel.Close();
  m_ShopPanel.Reset();
  SendTradeShopItemList(static_cast<u16>(shop));
  _PanelOpen context;
  context.pMyChar = &own;
  // The shop number travels inside the pointer field of the context.
  context.pValue = reinterpret_cast<void*>(static_cast<uintptr_t>(shop));
  m_ShopPanel.Open(reinterpret_cast<uintptr_t>(&context));
  m_HelpPanel.Close();
}

void L003_Map::CommandPosLog(const std::string& rest) {
  long on = 0;
  // Exactly one integer is accepted: 0 stops the position log, and any other value starts one.
  if (!ReadIntegers(rest, &on, 1, -0x7FFFFFFFL, 0x7FFFFFFFL)) {
    m_ChatBox.GetConsole().AddMsg("[Debug] invalid parameters", kDebugRefusalColour);
    return;
  }
  if (on == 0) {
    SubLogicList::GetInst()->QuitProcess(SubPosLog::kName);
  } else {
    AddSubLogic(std::make_unique<SubPosLog>());
  }
}
