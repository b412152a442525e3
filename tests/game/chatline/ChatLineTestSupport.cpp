/*
 * Helpers behind the chat-line fixture, all sharing the singleton server environment and the play
 * logic. SetUp saves the operator switch and command string and sets them for the tests, and
 * TearDown writes the saved values back before the base fixture is torn down. EnterVillage must
 * run before SentSinceEntry: it records how many requests the entry itself sent, and each later
 * list is cut by that count, so tests only see the requests their own lines caused.
 */
#include "ChatLineTestSupport.h"

#include "Dwarf_T.h"
#include "Dwarf_W.h"
#include "SvrEnv.h"
#include "character/EntChar.h"
#include "platform/sys/clock.h"

namespace {
constexpr std::uint16_t kEntryRequest = 0x0201;
}

void ChatLineTest::SetUp() {
  PlayInputTest::SetUp();
  if (HasFatalFailure()) return;
  SvrEnv* env = SvrEnv::GetInst();
  opOn_ = env->m_bOpON;
  cmdStr_ = env->m_strCmdStr;
  env->m_bOpON = true;
  env->m_strCmdStr = "!/*";
}

void ChatLineTest::TearDown() {
  SvrEnv* env = SvrEnv::GetInst();
  env->m_bOpON = opOn_;
  env->m_strCmdStr = cmdStr_;
  PlayInputTest::TearDown();
}

void ChatLineTest::EnterVillage() {
  EnterWorld();
  if (HasFatalFailure()) return;
  AddOtherPlayer(kTobin, StartPos().x + 6.0f, StartPos().z + 3.0f, "Tobin");
  // The entry request must have gone out before counting, or it could arrive later and look like a
  // request of the test.
  ASSERT_TRUE(WaitForRequest(kEntryRequest, 0));
  entryRequests_ = Sent().size();
  CloseNotice();
}

void ChatLineTest::Type(const std::string& line, std::uint32_t code) {
  // OnCommand takes a character pointer, so the line is copied into a buffer that ends in a zero.
  std::vector<char> text(line.begin(), line.end());
  text.push_back('\0');
  play_->OnCommand(code, text.data());
}

std::vector<SentFrame> ChatLineTest::SentSinceEntry(size_t expected) {
  std::vector<SentFrame> sent = Sent();
  // Polls Sent() up to 40 times until the entry's requests plus `expected` are there, then waits
  // 100 ms and reads once more so extra requests also show; min keeps erase inside the list when
  // fewer frames than entryRequests_ arrived.
  for (int i = 0; i < 40 && sent.size() < entryRequests_ + expected; ++i) sent = Sent();
  plat::sys::Sleep(100);
  sent = Sent();
  sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(std::min(entryRequests_, sent.size())));
  return sent;
}

std::string ChatLineTest::NewestLine() {
  const auto& lines = ChatLines();
  if (lines.empty()) return "(none)";
  const std::string& text = lines.back().text;
  // An empty text is returned as is, since substr(1) needs at least one character.
  return text.empty() ? text : text.substr(1);
}

std::uint32_t ChatLineTest::NewestColour() {
  const auto& lines = ChatLines();
  return lines.empty() ? 0 : lines.back().colour;
}

std::string ChatLineTest::Notice() const {
  const Dwarf_W* box = play_->GetInterface().Get_Wnd(L003_Map::kMessageWindow);
  const Dwarf_T* text = play_->GetInterface().Get_Deco(L003_Map::kMessageText);
  return box != nullptr && box->IsActive() && text != nullptr ? text->GetText() : "";
}

void ChatLineTest::CloseNotice() {
  if (Dwarf_W* box = play_->GetInterface().Get_Wnd(L003_Map::kMessageWindow)) box->Set_Active(0);
}

std::string ChatLineTest::SysMsg(std::uint32_t n) const { return SvrEnv::GetInst()->GetSysMsg(n); }

EntChar* ChatLineTest::Tobin() const { return static_cast<EntChar*>(play_->GetPlayers().Find(kTobin)); }
